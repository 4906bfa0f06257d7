#!/usr/bin/env bash
# chooser_window_test.sh PROGRAM ASSETS
# Starts the game as a new player would (fresh data folder) in a real X window: the splash must
# show the logo for at least two seconds, then the chooser lists every scene; choosing the
# first opens its painting screen with its description, and the next-scene button walks the
# catalogue and, after the last scene, back to the chooser ("No Scene"). With
# BIX_SCREENSHOTS=DIR the screens are kept there as PNG files.
set -euo pipefail
program=$1 assets=$2

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
begin_session chooser-test
fail() {
    echo "FAIL: $*" >&2
    [[ -f $tmp/data/bixpainter.log ]] && cat "$tmp/data/bixpainter.log" >&2
    exit 1
}

start_xvfb 1280x720
mkdir -p "$tmp/data" "$tmp/runtime" && chmod 700 "$tmp/runtime"

env -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/config" ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=1 \
    BIX_ASSETS_DIR="$assets" "$program" --data-dir "$tmp/data" --window 1280x720 >"$tmp/game.out" 2>&1 &
game=$!
pids+=($game)
started=$(date +%s%3N)

wait_for_game_window
log=$tmp/data/bixpainter.log

wait_for_line() {
    for _ in $(seq 100); do grep -q -- "$1" "$log" 2>/dev/null && return 0; sleep 0.1; done
    fail "no log line \"$1\""
}

# The splash: the logo's golden ring right of the centre, on the warm backdrop.
sleep 1
shot splash
grep -q "Scene active: MainScene" "$log" && fail "the main scene came up within a second"
near "$(pixel splash 30 30)" "255,243,196" || fail "splash backdrop is $(pixel splash 30 30)"
near "$(pixel splash 815 360)" "240,180,41" || fail "no logo ring: $(pixel splash 815 360)"

wait_for_line "Scene active: MainScene"
shown=$(( $(date +%s%3N) - started ))
(( shown >= 2000 )) || fail "splash shown only ${shown} ms"
grep -q "^.*picturePath: $tmp/data/" "$log" || fail "no picturePath line"
scenes=$(ls "$assets/Resources/SceneData/"*.json | wc -l)
sleep 0.5
[[ $(grep -c "No Image: " "$log") -eq $scenes ]] || fail "not one \"No Image\" line per scene"
shot chooser

# Choose the first scene: the painting screen with its strip and the description cloud.
xdotool mousemove --sync 185 470 click 1
sleep 0.8
shot scene0-description
near "$(pixel scene0-description 640 215)" "255,253,243" || fail "no description panel: $(pixel scene0-description 640 215)"
xdotool mousemove --sync 640 531 click 1
sleep 0.6
shot scene0
near "$(pixel scene0 900 600)" "255,255,255" || fail "no sticker strip: $(pixel scene0 900 600)"

# The next-scene button walks the catalogue; each first visit of a task shows its description.
for _ in $(seq "$scenes"); do
    xdotool mousemove --sync 1210 66 click 1
    sleep 0.6
    xdotool mousemove --sync 640 531 click 1
    sleep 0.4
done
grep -q "No Scene" "$log" || fail "no \"No Scene\" after walking the catalogue"
[[ $(grep -c "No Scene" "$log") -eq 1 ]] || fail "\"No Scene\" more than once"
kill -0 "$game" || fail "the game ended"
echo "e2e.chooser passed"
