#!/usr/bin/env bash
# Every text the extraction script finds has a translation in each catalogue, the committed
# template is the one the script writes, every Chinese text of the scene files is in it, and
# every spoken text has its voice clip in each language.
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$src/scripts/extract_texts" "$tmp/bixpainter.pot"
diff -u "$src/po/bixpainter.pot" "$tmp/bixpainter.pot" || {
  echo "po/bixpainter.pot is out of date: run scripts/extract_texts" >&2; exit 1; }
for po in "$src"/po/*.po; do
  # msgcmp fails on a text the catalogue lacks or leaves untranslated.
  msgcmp "$po" "$tmp/bixpainter.pot"
  msgfmt --check-format -o /dev/null "$po"
done
# An independent look at the scene files: every string with a Chinese character (descriptions
# with their escaped line breaks made real) must be a message of the template.
python3 - "$src" "$tmp/bixpainter.pot" <<'PY'
import json, pathlib, re, sys
src, pot = pathlib.Path(sys.argv[1]), open(sys.argv[2], encoding="utf-8").read()
ids = set()
for m in re.finditer(r'^msgid ((?:".*"\n)+)', pot, re.M):
    ids.add("".join(re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(1))).replace("\\n", "\n"))
def strings(v):
    if isinstance(v, str): yield v
    elif isinstance(v, list):
        for x in v: yield from strings(x)
    elif isinstance(v, dict):
        for x in v.values(): yield from strings(x)
missing = []
for f in sorted((src / "assets").rglob("*.json")):
    for s in strings(json.loads(f.read_text(encoding="utf-8"))):
        if re.search(r"[\u4e00-\u9fff]", s) and s.replace("\\n", "\n") not in ids:
            missing.append(f"{f.relative_to(src)}: {s}")
if missing:
    sys.exit("texts the template lacks:\n" + "\n".join(missing))
PY
# Every scene description and tip is spoken in each language.
bash "$src/assets/tools/make_voice.sh" --check
echo "catalogues cover every text"
