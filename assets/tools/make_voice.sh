#!/usr/bin/env bash
# Makes assets/voice/zh/<key>.ogg: every scene description of the catalogue spoken in Mandarin
# by espeak-ng's "cmn" voice, levelled with sox and encoded with oggenc. A clip's key is the
# first 16 hex digits of the SHA-1 of the description exactly as the scene file holds it, so a
# changed text has no clip until this script runs again; clips of texts no longer in the
# catalogue are removed. Only making the clips needs these packages; building and testing the
# game do not:
#   espeak-ng sox vorbis-tools python3
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
scenes="$here/../Resources/SceneData"
out="$here/../voice/zh"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RMS_DB=-19  # about the effects' loudness, so the voice is heard over the music

# One file per text, named by its key, holding the words to speak: the line breaks of the
# card (backslash and n) become pauses. The texts go to espeak-ng as files, never as arguments.
python3 - "$scenes" "$work" <<'PY'
import hashlib, json, pathlib, sys
scenes, work = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
for f in sorted(scenes.glob("*.json")):
    scene = json.loads(f.read_text(encoding="utf-8"))
    text = scene.get("sceneDes") or ""
    if scene.get("isFreedom") or not text.strip():
        continue
    key = hashlib.sha1(text.encode("utf-8")).hexdigest()[:16]
    (work / (key + ".txt")).write_text(text.replace("\\n", "，"), encoding="utf-8")
PY

rms_db() { sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ { printf "%.2f", 20 * log($3) / log(10) }'; }

for words in "$work"/*.txt; do
    key=$(basename "$words" .txt)
    espeak-ng -v cmn -s 165 -p 55 -f "$words" -w "$work/$key.raw.wav"
    sox "$work/$key.raw.wav" -r 16000 -c 1 -b 16 "$work/$key.cut.wav" \
        silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse pad 0.05 0.2
    gain=$(awk -v r="$(rms_db "$work/$key.cut.wav")" -v t=$RMS_DB 'BEGIN { printf "%.2f", t - r }')
    sox "$work/$key.cut.wav" "$work/$key.wav" gain -l "$gain"
    oggenc -Q -q 0 "$work/$key.wav" -o "$out/$key.ogg"
    echo "$key.ogg: $(sox "$out/$key.ogg" -n stat 2>&1 | awk '/Length/ { printf "%.1f s", $3 }')"
done

for clip in "$out"/*.ogg; do
    [ -e "$clip" ] || continue
    [ -e "$work/$(basename "$clip" .ogg).txt" ] || { rm "$clip"; echo "removed stale $(basename "$clip")"; }
done
