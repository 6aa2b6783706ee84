"""The game's picture generator, one module per subject; tools/make_art.py runs it."""
