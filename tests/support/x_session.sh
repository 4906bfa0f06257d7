# The X server start, window wait and screenshot helpers of the real-window test scripts.
# They use the sourcing script's $tmp folder, its pids array (stopped on exit) and its fail
# function.

# begin_session NAME: a private $tmp folder and an empty pids array; on exit every process in
# pids is stopped and waited for, and the folder removed.
begin_session() {
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/bix-$1.XXXXXX")
    pids=()
    trap end_session EXIT
}
end_session() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}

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

# shot NAME: a screenshot of the whole screen as $tmp/NAME.png, kept in $BIX_SCREENSHOTS too
# when that is set.
shot() {
    import -window root "$tmp/$1.png"
    if [[ -n ${BIX_SCREENSHOTS:-} ]]; then mkdir -p "$BIX_SCREENSHOTS" && cp "$tmp/$1.png" "$BIX_SCREENSHOTS/"; fi
}
# pixel NAME X Y: the colour at a point of screenshot NAME, as "r,g,b".
pixel() { convert "$tmp/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
near() {  # near "r,g,b" "r,g,b": every channel within 24
    local a b i
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    for i in 0 1 2; do (( ${a[i]} - ${b[i]} <= 24 && ${b[i]} - ${a[i]} <= 24 )) || return 1; done
}
