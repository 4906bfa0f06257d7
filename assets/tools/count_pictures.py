#!/usr/bin/env python3
"""Counts the sticker pictures of the scene catalogue: the distinct pictures over all scenes
(a picture is its emoji or file, whatever size a variant draws it at) and the families.

    count_pictures.py [SCENE_DATA_DIR] [--at-least N]

Prints both counts and one line per scene; notes families outside two to five variants. Exits
with status 1 when there are fewer distinct pictures than asked for (150 unless told) or when a
picture is used in two families of one scene (the child could not tell the buttons apart)."""
import argparse
import json
import pathlib
import sys

here = pathlib.Path(__file__).resolve().parent
parser = argparse.ArgumentParser()
parser.add_argument("scenes", nargs="?", default=str(here.parent / "Resources" / "SceneData"))
parser.add_argument("--at-least", type=int, default=150)
args = parser.parse_args()


def picture(sprite):
    return sprite["path"] if isinstance(sprite, dict) else sprite


pictures, families, problems = set(), 0, []
for path in sorted(pathlib.Path(args.scenes).glob("*.json")):
    scene = json.loads(path.read_text(encoding="utf-8"))
    owner = {}  # picture -> the family of this scene that uses it
    mine = set()
    for i, family in enumerate(scene.get("paintItemDatas", [])):
        families += 1
        variants = family.get("spriteDatas", [])
        if not 2 <= len(variants) <= 5:
            print(f"note: {path.name}: family {i} has {len(variants)} variants")
        for v in variants:
            p = picture(v["sprite"])
            if owner.setdefault(p, i) != i:
                problems.append(f"{path.name}: {p} is in families {owner[p]} and {i}")
            mine.add(p)
    pictures |= mine
    print(f"{path.name}: {len(scene.get('paintItemDatas', []))} families, {len(mine)} pictures")

print(f"distinct pictures: {len(pictures)}")
print(f"families: {families}")
for p in problems:
    print("error: " + p, file=sys.stderr)
if len(pictures) < args.at_least:
    print(f"error: fewer than {args.at_least} distinct pictures", file=sys.stderr)
sys.exit(1 if problems or len(pictures) < args.at_least else 0)
