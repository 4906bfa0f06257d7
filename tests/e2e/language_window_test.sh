#!/usr/bin/env bash
# language_window_test.sh PROGRAM ASSETS
# The game on an English desktop and on a Chinese one, each in a real window of its own: each
# logs its language, and its chooser, the first scene's task card and the note of a saved game are
# captured and set side by side, English on the left. The two differ where their texts are.
# With BIX_SCREENSHOTS=DIR the side-by-side screens are kept there as PNG files.
set -euo pipefail
program=$1 assets=$2

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
begin_session language-test
fail() {
    echo "FAIL: $*" >&2
    for l in en zh_CN; do [[ -f $tmp/$l/bixpainter.log ]] && tail -20 "$tmp/$l/bixpainter.log" >&2; done
    true
    exit 1
}

mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"
wait_for_line() {  # wait_for_line LANG TEXT
    for _ in $(seq 150); do grep -q -- "$2" "$tmp/$1/bixpainter.log" 2>/dev/null && return 0; sleep 0.1; done
    fail "no log line \"$2\" in the $1 game"
}
click() { xdotool mousemove --sync "$1" "$2" click 1; }

# run LANG WORD: the game with LANGUAGE=LANG, which must log "Language: WORD"; its three
# screens are LANG-chooser.png, LANG-card.png and LANG-tip.png.
run() {
    local lang=$1
    mkdir -p "$tmp/$lang"
    start_xvfb 1280x720
    env -u SDL_VIDEODRIVER -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE="$lang" \
        XDG_RUNTIME_DIR="$tmp/runtime" ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=1 \
        BIX_ASSETS_DIR="$assets" "$program" --data-dir "$tmp/$lang" --window 1280x720 \
        >"$tmp/$lang.out" 2>&1 &
    local game=$!
    pids+=($game)
    wait_for_game_window
    wait_for_line "$lang" "Language: $2"
    wait_for_line "$lang" "Scene active: MainScene"
    sleep 1.5
    import -window root "$tmp/$lang-chooser.png"
    click 185 470  # the first scene: its task card opens
    sleep 1
    import -window root "$tmp/$lang-card.png"
    click 640 531  # the card's Ok
    sleep 0.6
    click 976 62  # save: the note that the progress is saved, for a second
    sleep 0.4
    import -window root "$tmp/$lang-tip.png"
    kill "$game"
    wait "$game" 2>/dev/null || true
}
run en en
run zh_CN zh

# The box X Y W H of a screen differs between the languages.
differs() {
    local a b
    a=$(convert "$tmp/en-$1.png" -crop "$4x$5+$2+$3" +repage -format '%#' info:)
    b=$(convert "$tmp/zh_CN-$1.png" -crop "$4x$5+$2+$3" +repage -format '%#' info:)
    [[ $a != "$b" ]]
}
for screen in chooser card tip; do
    convert "$tmp/en-$screen.png" "$tmp/zh_CN-$screen.png" +append "$tmp/languages-$screen.png"
    if [[ -n ${BIX_SCREENSHOTS:-} ]]; then
        mkdir -p "$BIX_SCREENSHOTS" && cp "$tmp/languages-$screen.png" "$BIX_SCREENSHOTS/"
    fi
done
differs chooser 60 560 400 60 || fail "the chooser's first title is the same in both"
differs card 340 200 600 200 || fail "the task card reads the same in both"
differs tip 440 240 400 200 || fail "the note reads the same in both"
echo "e2e.languages passed"
