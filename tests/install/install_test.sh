#!/usr/bin/env bash
# install_test.sh MODE BUILD_DIR CMAKE CPACK VERSION APP_ID SOURCE_DIR
#   layout:  cmake --install into a temporary prefix, move the prefix elsewhere, check every
#            installed file, validate the desktop entry and metainfo, run the moved game.
#   package: cpack a .deb, check its control fields, unpack it with dpkg-deb -x and run it.
#   lint:    cpack a .deb and hold it, its desktop entry and its metainfo to lintian --pedantic,
#            desktop-file-validate and appstreamcli validate --pedantic: not one remark passes.
#            Exits 77 (skipped) when one of the three is not installed.
#   build:   run the game straight from the build folder, as scripts/run does.
# Everything happens under one temporary folder that is removed at the end.
set -euo pipefail
mode=$1 build=$2 cmake=$3 cpack=$4 version=$5 app_id=$6 source=$7

tmp=$(mktemp -d "${TMPDIR:-/tmp}/bix-install-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the game $1 the way a desktop session would: another working folder, a fresh home, no
# hint of where the assets are; they must come from the folder $2.
run_game() {
    local game=$1 expected=$2 home=$tmp/home out
    mkdir -p "$tmp/elsewhere" "$home" "$tmp/runtime"
    chmod 700 "$tmp/runtime"
    local envs=(env -u BIX_ASSETS_DIR -u BIX_DATA_DIR -u BIX_PICTURES_DIR -u XDG_DATA_HOME
                -u XDG_CONFIG_HOME -u BIX_LOCALE_DIR -u LC_ALL -u LC_MESSAGES
                LANGUAGE=en LANG=C.UTF-8 HOME="$home" XDG_RUNTIME_DIR="$tmp/runtime"
                SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=1)
    out=$(cd "$tmp/elsewhere" && "${envs[@]}" "$game" --version)
    [[ $out == "bixpainter $version" ]] || fail "--version printed '$out'"
    (cd "$tmp/elsewhere" && "${envs[@]}" "$game" --frames 120) ||
        fail "$game did not run 120 frames"
    # The save folder is SDL's pref path under the home; the log there says where the
    # assets came from, which must be the installed tree and not the source tree.
    local log=$home/.local/share/BixPainter/BixPainter/bixpainter.log
    [[ -f $log ]] || fail "no log in the persistent data folder ($log)"
    local assets
    assets=$(cd "$expected" && pwd -P)
    grep -qF "Assets from $assets" "$log" || { cat "$log" >&2; fail "assets not taken from $assets"; }
    ! grep -q "\[error\]" "$log" || { cat "$log" >&2; fail "the game logged errors"; }
    # An English desktop: the installed catalogue beside the assets is found.
    grep -qF "Language: en" "$log" || { cat "$log" >&2; fail "no language line"; }
    ! grep -q "No message catalogue" "$log" || { cat "$log" >&2; fail "no catalogue found"; }
    rm -rf "$home" "$tmp/elsewhere"
}

check_layout() {
    local prefix=$1 f
    for f in games/bixpainter \
             share/bixpainter/assets/scenes/Splash.scene.json \
             share/locale/en/LC_MESSAGES/bixpainter.mo \
             share/locale/zh_CN/LC_MESSAGES/bixpainter.mo \
             "share/applications/$app_id.desktop" \
             "share/metainfo/$app_id.metainfo.xml" \
             "share/icons/hicolor/scalable/apps/$app_id.svg" \
             share/man/man6/bixpainter.6.gz \
             share/doc/bixpainter/copyright \
             share/doc/bixpainter/changelog.gz; do
        [[ -e $prefix/$f ]] || fail "missing $f"
    done
    [[ -x $prefix/games/bixpainter ]] || fail "games/bixpainter is not executable"
    [[ ! -e $prefix/share/bixpainter/assets/tools ]] || fail "the asset-making scripts were installed"
    for size in 48 64 128 256; do
        file "$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png" |
            grep -q "PNG image data, $size x $size" || fail "no $size x $size PNG icon"
    done
    zcat "$prefix/share/man/man6/bixpainter.6.gz" | grep -q '^\.TH BIXPAINTER 6' || fail "man page"
    grep -qx "Exec=bixpainter --fullscreen" "$prefix/share/applications/$app_id.desktop" ||
        fail "the desktop entry does not start the game full-screen"
    grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || fail "desktop entry icon"
    grep -qF "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo has no release $version"
    zcat "$prefix/share/doc/bixpainter/changelog.gz" | head -1 | grep -qF "bixpainter ($version)" ||
        fail "the changelog's last entry is not $version"
}

# Makes the .deb of the build folder in $tmp/out and prints its path.
make_package() {
    (cd "$tmp" && "$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.txt") ||
        { cat "$tmp/cpack.txt" >&2; fail "cpack"; }
    local deb=$tmp/out/bixpainter_${version}_$(dpkg --print-architecture).deb
    [[ -f $deb ]] || fail "no package $deb"
    echo "$deb"
}

case $mode in
layout)
    "$cmake" --install "$build" --prefix "$tmp/stage" >/dev/null
    # Moved after installing: only paths relative to the executable can still work.
    mkdir -p "$tmp/moved"
    mv "$tmp/stage" "$tmp/moved/prefix"
    prefix=$tmp/moved/prefix
    check_layout "$prefix"
    run_game "$prefix/games/bixpainter" "$prefix/share/bixpainter/assets"
    ;;
package)
    deb=$(make_package)
    [[ $(dpkg-deb -f "$deb" Package) == bixpainter ]] || fail "package name"
    [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"
    [[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "package section"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for d in fonts-noto-cjk fonts-noto-color-emoji libc6 libsdl2-2.0-0; do
        [[ ", $depends," == *", $d"[\ ,]* ]] || fail "Depends lacks $d"
    done
    # Every library the executable needs must come from a package that Depends names.
    dpkg-deb -x "$deb" "$tmp/root"
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    while read -r lib; do
        # Most libraries live in the multiarch folder; a few (libunibreak) in /usr/lib itself.
        owner=$( (dpkg -S "*/$multiarch/$lib" "/usr/lib/$lib" 2>/dev/null || true) | head -1 | cut -d: -f1)
        [[ -n $owner && $depends == *"$owner"* ]] || fail "$lib (package '$owner') is not in Depends"
    done < <(readelf -d "$tmp/root/usr/games/bixpainter" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p')
    check_layout "$tmp/root/usr"
    run_game "$tmp/root/usr/games/bixpainter" "$tmp/root/usr/share/bixpainter/assets"
    ;;
lint)
    for tool in lintian desktop-file-validate appstreamcli; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)"; exit 77; }
    done
    deb=$(make_package)
    dpkg-deb -x "$deb" "$tmp/root"
    # Each tool's whole output must be empty but for its verdict line.
    lintian --pedantic --display-info --no-cfg "$deb" 2>&1 |
        grep -v 'running with root privileges is not recommended' >"$tmp/lintian.txt" || true
    [[ ! -s $tmp/lintian.txt ]] || { cat "$tmp/lintian.txt" >&2; fail "lintian has remarks"; }
    desktop-file-validate "$tmp/root/usr/share/applications/$app_id.desktop" >"$tmp/dfv.txt" 2>&1 ||
        true
    [[ ! -s $tmp/dfv.txt ]] || { cat "$tmp/dfv.txt" >&2; fail "desktop-file-validate has remarks"; }
    appstreamcli validate --pedantic --no-net --no-color \
        "$tmp/root/usr/share/metainfo/$app_id.metainfo.xml" >"$tmp/as.txt" 2>&1 ||
        { cat "$tmp/as.txt" >&2; fail "appstreamcli validate failed"; }
    grep -v '^✔ Validation was successful' "$tmp/as.txt" | grep -q . &&
        { cat "$tmp/as.txt" >&2; fail "appstreamcli validate has remarks"; }
    # The menu entry and the man page name the program the package installs.
    read -r -a exec_line <<<"$(sed -n 's/^Exec=//p' "$tmp/root/usr/share/applications/$app_id.desktop")"
    [[ -x $tmp/root/usr/games/${exec_line[0]} ]] || fail "Exec=${exec_line[0]} is not in /usr/games"
    [[ -f $tmp/root/usr/share/man/man6/${exec_line[0]}.6.gz ]] || fail "no man page for ${exec_line[0]}"
    ;;
build)
    run_game "$build/src/app/bixpainter" "$source/assets"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "install.$mode passed"
