#!/usr/bin/env bash
# Makes the spoken texts: assets/voice/<lang>/<key>.ogg for every scene description of a task
# scene and every tip and note of the play (src/session, src/save), in each language the game
# ships (zh: espeak-ng's "cmn" voice, en: its "en-us" voice), levelled with sox and encoded
# with oggenc (mono, 11 kHz, the lowest quality). A clip's key is the first 16 hex digits of
# the SHA-1 of the text exactly as the screen shows it in that language (the
# translation from po/<lang>.po; line breaks as real line breaks), so a changed text or
# translation has no clip until this script runs again. Clips that exist are kept; clips of
# texts no longer shown are removed. Run scripts/extract_texts and translate new texts first.
# Usage: assets/tools/make_voice.sh            makes the missing clips
#        assets/tools/make_voice.sh --check    only lists them; status 1 when any is missing
# Only making the clips needs these packages; building and testing the game do not:
#   espeak-ng sox vorbis-tools python3
set -euo pipefail

check=false
[ "${1:-}" = --check ] && check=true
here=$(cd "$(dirname "$0")" && pwd)
root="$here/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RMS_DB=-19  # about the effects' loudness, so the voice is heard over the music

# One file per language and text, <lang>/<key>.txt, holding the words to speak. The texts go
# to espeak-ng as files, never as arguments. A text without a translation is reported and
# left without a clip.
python3 - "$root" "$work" <<'PY'
import hashlib, json, pathlib, re, sys

root, work = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
# Language folder, catalogue, and how a line break of the card is spoken.
LANGUAGES = {"zh": ("zh_CN", "，"), "en": ("en", " ")}


def po_entries(path):
    """msgid -> msgstr of a .po file (the header and fuzzy entries left out)."""
    entries, fuzzy = {}, False
    block = {"msgid": None, "msgstr": None}
    current = None

    def unquote(s):
        return bytes(s, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")

    def close():
        if block["msgid"] and block["msgstr"] and not fuzzy:
            entries[block["msgid"]] = block["msgstr"]

    for line in path.read_text(encoding="utf-8").splitlines() + [""]:
        line = line.strip()
        if not line:
            close()
            block, current, fuzzy = {"msgid": None, "msgstr": None}, None, False
        elif line.startswith("#,") and "fuzzy" in line:
            fuzzy = True
        elif line.startswith("#"):
            continue
        elif m := re.match(r'(msgid|msgstr) "(.*)"$', line):
            current = m.group(1)
            block[current] = unquote(m.group(2))
        elif line.startswith('"') and current:
            block[current] += unquote(line[1:-1])
    return entries


def spoken_texts():
    """Every text that is spoken, as the Chinese original the screen shows."""
    texts = []
    for f in sorted((root / "assets" / "Resources" / "SceneData").glob("*.json")):
        scene = json.loads(f.read_text(encoding="utf-8"))
        text = (scene.get("sceneDes") or "").replace("\\n", "\n")
        if not scene.get("isFreedom") and text.strip():
            texts.append((f.name, text))
    # Tips and notes: the marked texts of src/session and src/save, found by their references
    # in the template. The parents' gate and corner (src/ui) speak to grown-ups: not spoken.
    pot = (root / "po" / "bixpainter.pot").read_text(encoding="utf-8")
    for block in pot.split("\n\n"):
        refs = " ".join(l for l in block.splitlines() if l.startswith("#:"))
        if not re.search(r"\ssrc/(session|save)/", " " + refs[2:]):
            continue
        ids = re.search(r'^msgid ((?:".*"\n?)+)', block + "\n", re.M)
        text = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', ids.group(1)))
        text = bytes(text, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
        if text:
            texts.append(("tip", text))
    return texts


missing = 0
for lang, (catalog, pause) in LANGUAGES.items():
    translations = po_entries(root / "po" / (catalog + ".po"))
    folder = work / lang
    folder.mkdir()
    for where, original in spoken_texts():
        shown = translations.get(original)
        if not shown:
            print(f"{where}: no {catalog} translation of {original!r} in po/{catalog}.po",
                  file=sys.stderr)
            missing += 1
            continue
        key = hashlib.sha1(shown.encode("utf-8")).hexdigest()[:16]
        # A line break is a pause, unless the line already ends in one.
        words = re.sub(r"(?<=[，。！？、,.!?])\n", " " if lang == "en" else "", shown)
        (folder / (key + ".txt")).write_text(words.replace("\n", pause), encoding="utf-8")
(work / "missing").write_text(str(missing))
PY

rms_db() { sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ { printf "%.2f", 20 * log($3) / log(10) }'; }

made=0
for lang in zh en; do
    case $lang in
        zh) voice=(-v cmn -s 165 -p 55) ;;
        en) voice=(-v en-us -s 150 -p 60) ;;
    esac
    out="$root/assets/voice/$lang"
    mkdir -p "$out"
    for words in "$work/$lang"/*.txt; do
        [ -e "$words" ] || continue
        key=$(basename "$words" .txt)
        [ -e "$out/$key.ogg" ] && continue
        if $check; then
            echo "no clip voice/$lang/$key.ogg for: $(cat "$words")" >&2
            made=$((made + 1))
            continue
        fi
        espeak-ng "${voice[@]}" -f "$words" -w "$work/$key.raw.wav"
        sox "$work/$key.raw.wav" -r 11025 -c 1 -b 16 "$work/$key.cut.wav" \
            silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse pad 0.05 0.2
        gain=$(awk -v r="$(rms_db "$work/$key.cut.wav")" -v t=$RMS_DB 'BEGIN { printf "%.2f", t - r }')
        sox "$work/$key.cut.wav" "$work/$key.wav" gain -l "$gain"
        oggenc -Q -q -1 "$work/$key.wav" -o "$out/$key.ogg"
        made=$((made + 1))
        echo "$lang/$key.ogg: $(sox "$out/$key.ogg" -n stat 2>&1 | awk '/Length/ { printf "%.1f s", $3 }')"
    done
    for clip in "$out"/*.ogg; do
        [ -e "$clip" ] && ! $check || continue
        [ -e "$work/$lang/$(basename "$clip" .ogg).txt" ] ||
            { rm "$clip"; echo "removed stale $lang/$(basename "$clip")"; }
    done
done
missing=$(cat "$work/missing")
if $check; then
    [ "$made" -eq 0 ] && [ "$missing" -eq 0 ] || exit 1
    echo "every spoken text has its clips"
    exit 0
fi
echo "$made clips made"
[ "$missing" -eq 0 ] || { echo "$missing texts lack a translation: see above" >&2; exit 1; }
