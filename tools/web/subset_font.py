#!/usr/bin/env python3
"""Cuts the game's font down to the characters the game can show, for the web page's download.

    subset_font.py SOURCE_FONT OUTPUT_FONT REPOSITORY

The characters come from every text file under assets/text/ and every source file under src/ and
app/ (labels and log lines live in both), plus printable ASCII and the whole kana blocks, so a new
text rarely needs a new cut. Run it again after texts change; tools/web.sh does on every build.
"""
import logging
import pathlib
import sys

from fontTools import subset

SOURCE_SUFFIXES = {".cpp", ".h", ".txt", ".json", ".csv", ".tsv"}


def game_characters(repo: pathlib.Path) -> set[str]:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {chr(c) for c in range(0x3000, 0x3100)}  # CJK punctuation, hiragana, katakana
    chars |= {chr(c) for c in range(0xFF01, 0xFF5F)}  # full-width forms
    chars |= set("…・ー〜♪★☆")
    roots = [repo / "assets" / "text", repo / "src", repo / "app"]
    for root in roots:
        if not root.is_dir():
            continue
        for path in sorted(root.rglob("*")):
            if path.is_file() and (path.suffix in SOURCE_SUFFIXES or root.name == "text"):
                try:
                    text = path.read_text(encoding="utf-8")
                except UnicodeDecodeError:
                    print(f"subset_font: {path} is not UTF-8; skipped", file=sys.stderr)
                    continue
                chars |= {c for c in text if ord(c) >= 0x80 and c.isprintable()}
    return chars


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    source, output, repo = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, such as "mort"
    chars = game_characters(repo)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    output.parent.mkdir(parents=True, exist_ok=True)
    fresh = output.with_name(output.name + ".new")
    subset.save_font(font, str(fresh), options)
    # An unchanged cut leaves the old file (and its time) alone, so the page is not linked again.
    if output.exists() and output.read_bytes() == fresh.read_bytes():
        fresh.unlink()
    else:
        fresh.replace(output)
    kept = len(font.getBestCmap())
    print(f"subset_font: {source.name} -> {output} ({kept} characters, "
          f"{source.stat().st_size // 1024} KiB -> {output.stat().st_size // 1024} KiB)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
