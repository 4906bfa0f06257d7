#!/usr/bin/python3
"""Cuts the vector art of every emoji the game's content names out of Noto's SVG sprite sheet.

    make_stickers.py [--package FILE.tgz] [--prune]

Every sprite reference "emoji:X" (or {"emoji": "X"}) in the JSON files of assets/ names a
sticker. The script fetches the npm package @svgmoji/noto (MIT packaging of the Noto emoji
SVGs, Apache License 2.0) with `npm pack` into a temporary folder, finds each emoji in its
sprites/all.svg and writes it alone to assets/sprites/stickers/<code points>.svg, named as the
sheet names it (upper-case hex joined by "-", without the emoji variation selector FE0F), which
is where the game looks for it. Parts that a clip path cuts are left out (the game's SVG
loader cannot clip), and an xmlns:xlink declaration is added where a part needs it. Emoji the
sheet lacks are listed and keep drawing from the colour emoji font. Run it again whenever scenes name new emoji; files already there are
rewritten, and --prune removes those no content names any more. --package takes an already
fetched package file instead of running npm. Only making the files needs npm; building and
testing the game do not.
"""
import argparse
import json
import re
import subprocess
import sys
import tarfile
import tempfile
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent
OUT = ASSETS / "sprites" / "stickers"
PACKAGE = "@svgmoji/noto"
SHEET = "package/sprites/all.svg"
VARIATION_SELECTOR = 0xFE0F


def emoji_in(value, found):
    """Collects the glyphs of the emoji sprite references anywhere in a JSON value."""
    if isinstance(value, str):
        if value.startswith("emoji:") and len(value) > 6:
            found.add(value[6:])
    elif isinstance(value, dict):
        glyph = value.get("emoji")
        if isinstance(glyph, str) and glyph:
            found.add(glyph)
        for v in value.values():
            emoji_in(v, found)
    elif isinstance(value, list):
        for v in value:
            emoji_in(v, found)


def named_emoji():
    """glyph -> the content files that name it."""
    where = {}
    for path in sorted(ASSETS.rglob("*.json")):
        try:
            doc = json.loads(path.read_text(encoding="utf-8"))
        except (ValueError, UnicodeDecodeError) as e:
            sys.exit(f"{path.relative_to(ASSETS)}: not JSON ({e})")
        found = set()
        emoji_in(doc, found)
        for glyph in found:
            where.setdefault(glyph, []).append(str(path.relative_to(ASSETS)))
    return where


def sheet_id(glyph):
    """The sheet's name of an emoji: its code points without FE0F, as the game looks them up."""
    points = [ord(c) for c in glyph if ord(c) != VARIATION_SELECTOR]
    return "-".join(f"{p:04X}" for p in points)


def fetch_sheet(package, work):
    if package is None:
        run = subprocess.run(["npm", "pack", PACKAGE, "--silent"], cwd=work,
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"npm pack {PACKAGE} failed:\n{run.stderr}")
        package = Path(work) / run.stdout.strip().splitlines()[-1]
    with tarfile.open(package) as tar:
        return tar.extractfile(SHEET).read().decode("utf-8")


def index_sheet(sheet):
    """id -> (start, end) of each inner <svg> element; attribute order varies between them."""
    spans = {}
    for tag in re.finditer(r"<svg\b[^>]*>", sheet):
        ident = re.search(r'\bid="([^"]+)"', tag.group(0))
        if not ident or tag.start() == 0:
            continue
        end = sheet.index("</svg>", tag.end()) + len("</svg>")
        spans[ident.group(1)] = (tag.start(), end)
    return spans


def without_clipped(element):
    """Leaves out what a clip path cuts: SDL2_image's SVG loader ignores clip paths and would
    draw the whole of it (the sunflower's seed grid past its disc, a shadow past the bus)."""
    out, pos = [], 0
    tags = re.compile(r"<(/?)([\w:]+)([^>]*?)(/?)>")
    while True:
        m = tags.search(element, pos)
        while m and not (not m.group(1) and "clip-path" in m.group(3)):
            m = tags.search(element, m.end())
        if not m:
            return "".join(out) + element[pos:]
        out.append(element[pos:m.start()])
        pos = m.end()
        if m.group(4):
            continue
        depth = 1
        while depth:
            inner = tags.search(element, pos)
            pos = inner.end()
            if inner.group(2) == m.group(2) and not inner.group(4):
                depth += -1 if inner.group(1) else 1


def standalone(element):
    """One sheet element as a file of its own."""
    element = without_clipped(element)
    tag_end = element.index(">")
    tag, body = element[:tag_end], element[tag_end:]
    if "xmlns=" not in tag:
        tag += ' xmlns="http://www.w3.org/2000/svg"'
    if "xlink:" in body and "xmlns:xlink" not in tag:
        tag += ' xmlns:xlink="http://www.w3.org/1999/xlink"'
    return '<?xml version="1.0" encoding="utf-8"?>\n' + tag + body + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--package", type=Path, help="an already fetched @svgmoji/noto .tgz")
    parser.add_argument("--prune", action="store_true", help="remove files no content names")
    args = parser.parse_args()

    wanted = named_emoji()
    with tempfile.TemporaryDirectory() as work:
        sheet = fetch_sheet(args.package, work)
    spans = index_sheet(sheet)

    OUT.mkdir(parents=True, exist_ok=True)
    written, missing = set(), []
    for glyph in sorted(wanted, key=sheet_id):
        ident = sheet_id(glyph)
        if ident not in spans:
            missing.append(glyph)
            continue
        start, end = spans[ident]
        (OUT / f"{ident}.svg").write_text(standalone(sheet[start:end]), encoding="utf-8")
        written.add(f"{ident}.svg")

    unused = sorted(p.name for p in OUT.glob("*.svg") if p.name not in written)
    if args.prune:
        for name in unused:
            (OUT / name).unlink()
    size = sum((OUT / n).stat().st_size for n in written)
    print(f"{len(written)} stickers written to {OUT.relative_to(ASSETS.parent)} "
          f"({size / 1024:.0f} KB)")
    for glyph in missing:
        print(f"not in the sheet: {glyph} ({sheet_id(glyph)}), named in "
              + ", ".join(wanted[glyph]))
    if unused:
        print(("removed" if args.prune else "named by no content (--prune removes them)") + ": "
              + " ".join(unused))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
