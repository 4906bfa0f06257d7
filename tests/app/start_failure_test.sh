#!/usr/bin/env bash
# start_failure_test.sh GAME
# The game refuses what it cannot do, quickly and in one line on standard error: started with no
# display it must not fall back to a window no one sees; a scene file that is not there ends it.
set -euo pipefail
game=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/bix-start-failure.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$tmp/runtime"
chmod 700 "$tmp/runtime"
base=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$tmp/home"
      XDG_RUNTIME_DIR="$tmp/runtime" ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=1)

# expect NAME REASON COMMAND...: exits 1 within 5 s, REASON on standard error, nothing on
# standard output, and the error is the only line on the terminal.
expect() {
    local name=$1 reason=$2 status=0
    shift 2
    timeout 5 "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
    [[ $status -ne 124 ]] || fail "$name: still running after 5 s"
    [[ $status -eq 1 ]] || { cat "$tmp/err" >&2; fail "$name: exit status $status, not 1"; }
    grep -qF "$reason" "$tmp/err" || { cat "$tmp/err" >&2; fail "$name: no \"$reason\" on stderr"; }
    [[ ! -s $tmp/out ]] || { cat "$tmp/out" >&2; fail "$name: printed on standard output"; }
    [[ $(wc -l <"$tmp/err") -eq 1 ]] || { cat "$tmp/err" >&2; fail "$name: more than one line"; }
}

expect "no display" "Cannot start: no display" "${base[@]}" "$game"
expect "missing scene" "/nonexistent" "${base[@]}" SDL_VIDEODRIVER=dummy "$game" --scene /nonexistent
# Asked for on purpose, the headless driver runs.
"${base[@]}" SDL_VIDEODRIVER=dummy timeout 20 "$game" --frames 2 >"$tmp/out" 2>&1 ||
    { cat "$tmp/out" >&2; fail "SDL_VIDEODRIVER=dummy did not run"; }
# --verbose shows the drivers chosen; without it information stays off the terminal.
[[ ! -s $tmp/out ]] || { cat "$tmp/out" >&2; fail "information lines without --verbose"; }
"${base[@]}" SDL_VIDEODRIVER=dummy timeout 20 "$game" --frames 2 --verbose >"$tmp/out" 2>"$tmp/err"
grep -q "Video driver dummy, renderer software" "$tmp/err" || { cat "$tmp/err" >&2; fail "--verbose"; }
echo "start failures passed"
