#!/usr/bin/env bash
# story_window_test.sh PROGRAM ASSETS
# The story and the sky in a real X window. The chooser shows Bix waving beside the logo and the
# path joining the story's cards; with "story_free_mode": false the second card shows its lock.
# The farm, which has a sky, turns to night with its button: the sky goes dark blue, the sun
# becomes the moon; pressed again, the day comes back. With BIX_SCREENSHOTS=DIR the screens are
# kept there as PNG files.
set -euo pipefail
program=$1 assets=$2

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
begin_session story-test
fail() {
    echo "FAIL: $*" >&2
    [[ -f $tmp/data/bixpainter.log ]] && cat "$tmp/data/bixpainter.log" >&2
    exit 1
}
# run NAME ARGS...: a fresh player's game in its own data folder; sets game and log.
run() {
    mkdir -p "$tmp/$1/data" "$tmp/$1/runtime" && chmod 700 "$tmp/$1/runtime"
    mkdir -p "$tmp/$1/config/bixpainter"
    [[ -n ${SETTINGS:-} ]] && echo "$SETTINGS" >"$tmp/$1/config/bixpainter/settings.json"
    env -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$tmp/$1/runtime" XDG_CONFIG_HOME="$tmp/$1/config" ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=1 \
        BIX_ASSETS_DIR="$assets" "$program" --data-dir "$tmp/$1/data" --window 1280x720 "${@:2}" \
        >"$tmp/$1/game.out" 2>&1 &
    game=$!
    pids+=($game)
    log=$tmp/$1/data/bixpainter.log
    wait_for_game_window
    for _ in $(seq 100); do grep -q "Scene active: MainScene" "$log" 2>/dev/null && break; sleep 0.1; done
    grep -q "Scene active: MainScene" "$log" || fail "$1: the main scene did not come up"
    sleep 1
}

start_xvfb 1280x720

SETTINGS='{"story_free_mode": false}' run locked
shot chooser-story
near "$(pixel chooser-story 425 80)" "255,179,71" || fail "no Bix on the chooser: $(pixel chooser-story 425 80)"
near "$(pixel chooser-story 349 446)" "255,169,77" || fail "no path between the cards: $(pixel chooser-story 349 446)"
near "$(pixel chooser-story 512 470)" "142,134,181" || fail "no lock on the second card: $(pixel chooser-story 512 470)"
kill "$game"; wait "$game" 2>/dev/null || true

run farm --open 4
xdotool mousemove --sync 640 550 click 1  # the card's tick
sleep 0.8
shot farm-day
day=$(pixel farm-day 900 160)
xdotool mousemove --sync 184 176 click 1
sleep 1.2
shot farm-night
IFS=, read -r r g b <<<"$(pixel farm-night 900 160)"
(( r < 110 && b > r + 40 )) || fail "the sky is not night: $r,$g,$b (day $day)"
near "$(pixel farm-night 352 178)" "254,180,5" && fail "the sun still shines at night"
xdotool mousemove --sync 184 176 click 1
sleep 1.2
shot farm-day-again
near "$(pixel farm-day-again 900 160)" "$day" || fail "the day did not come back: $(pixel farm-day-again 900 160)"
kill -0 "$game" || fail "the game ended"
echo "e2e.story passed"
