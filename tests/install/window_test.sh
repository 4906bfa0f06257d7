#!/usr/bin/env bash
# window_test.sh BUILD_DIR CMAKE APP_ID
# Installs into a temporary prefix and starts the game the way the application menu does, with
# the Exec line of the installed desktop entry, in a real X server (Xvfb) under an EWMH window
# manager (evilwm). It must come up full-screen; F11 must switch to a window and back; Escape on
# the start screen must leave it running; SIGTERM must end it cleanly.
set -euo pipefail
build=$1 cmake=$2 app_id=$3

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
begin_session window-test
fail() {
    echo "FAIL: $*" >&2
    [[ -f $tmp/game.out ]] && cat "$tmp/game.out" >&2
    exit 1
}

screen=1600x900 window=1280x720
"$cmake" --install "$build" --prefix "$tmp/prefix" >/dev/null
mkdir -p "$tmp/home" "$tmp/runtime" "$tmp/elsewhere"
chmod 700 "$tmp/runtime"

start_xvfb "$screen"
evilwm -fn cursor 2>"$tmp/wm.out" &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

exec_line=$(sed -n 's/^Exec=//p' "$tmp/prefix/share/applications/$app_id.desktop")
read -r -a command <<<"$exec_line"
(cd "$tmp/elsewhere" &&
 exec env -u BIX_ASSETS_DIR -u BIX_DATA_DIR -u SDL_VIDEODRIVER PATH="$tmp/prefix/games:$PATH" \
      HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=1 \
      "${command[@]}") >"$tmp/game.out" 2>&1 &
game=$!
pids+=($game)

wait_for_game_window

# Waits until the window has the size $1, or fails.
expect_size() {
    local size=""
    for _ in $(seq 50); do
        size=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
        [[ $size == "$1" ]] && return 0
        sleep 0.1
    done
    fail "$2: the window is $size, not $1"
}

expect_size "$screen" "started from the menu entry"
xdotool windowfocus --sync "$wid"
xdotool key F11
expect_size "$window" "after F11"
xdotool key F11
expect_size "$screen" "after F11 again"
xdotool key Escape
sleep 0.5
kill -0 "$game" 2>/dev/null || fail "Escape on the start screen ended the game"

kill -TERM "$game"
status=0
wait "$game" || status=$?
[[ $status -eq 0 ]] || fail "the game ended with status $status after SIGTERM"
echo "install.window passed"
