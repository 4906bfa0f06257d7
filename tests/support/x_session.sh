# The X server start and window wait of the real-window test scripts. They use the sourcing
# script's $tmp folder, its pids array (stopped on exit) and its fail function.

# start_xvfb WIDTHxHEIGHT: a private X server on a display it picks itself; exports DISPLAY.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.out" &
    pids+=($!)
    for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
    [[ -s $tmp/display ]] || fail "Xvfb did not start"
    export DISPLAY=:$(head -1 "$tmp/display")
}

# wait_for_game_window: sets wid to the game's window, or fails.
wait_for_game_window() {
    wid=""
    for _ in $(seq 100); do
        wid=$(xdotool search --name '^BixPainter$' 2>/dev/null | head -1 || true)
        [[ -n $wid ]] && break
        sleep 0.1
    done
    [[ -n $wid ]] || fail "no game window"
}
