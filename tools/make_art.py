#!/usr/bin/env python3
"""Draws every picture the scenes ask for as a small flat SVG in assets/art/ (the drawings are in
tools/art/, one module per subject).

Deterministic (no clock, no randomness), Python 3 standard library only. The hand-made clearing
pictures are never written. Usage: make_art.py [--out DIR] [--list]
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from art.catalogue import catalogue  # noqa: E402


def main(argv):
    here = Path(__file__).resolve().parent
    ap = argparse.ArgumentParser(description="Writes the game's generated SVG pictures.")
    ap.add_argument("--out", type=Path, default=here.parent / "assets" / "art",
                    help="folder to write into (default: assets/art)")
    ap.add_argument("--list", action="store_true", help="print the picture names and sizes only")
    args = ap.parse_args(argv)

    pics = catalogue()
    if args.list:
        for name in sorted(pics):
            pic = pics[name]()
            print(f"{name} {pic.w} {pic.h}")
        return 0
    args.out.mkdir(parents=True, exist_ok=True)
    total = 0
    for name in sorted(pics):
        text = pics[name]().svg()
        target = args.out / f"{name}.svg"
        # Unchanged files are left alone so their times do not move.
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.write_text(text, encoding="utf-8")
        total += len(text.encode("utf-8"))
    print(f"{len(pics)} pictures, {total} bytes, in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
