#!/usr/bin/env bash
# install_test.sh MODE BUILD_DIR CMAKE CPACK VERSION APP_ID SOURCE_DIR
#   layout:  cmake --install into a temporary prefix, move the prefix elsewhere, check every
#            installed file, validate the desktop entry and metainfo, run the moved game.
#   package: cpack a .deb, check its control fields, unpack it with dpkg-deb -x and run it.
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
                -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$tmp/runtime"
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
    rm -rf "$home" "$tmp/elsewhere"
}

check_layout() {
    local prefix=$1 f
    for f in bin/bixpainter \
             share/bixpainter/assets/scenes/Splash.scene.json \
             "share/applications/$app_id.desktop" \
             "share/metainfo/$app_id.metainfo.xml" \
             "share/icons/hicolor/scalable/apps/$app_id.svg" \
             "share/icons/hicolor/256x256/apps/$app_id.png" \
             share/man/man6/bixpainter.6.gz \
             share/doc/bixpainter/copyright; do
        [[ -e $prefix/$f ]] || fail "missing $f"
    done
    [[ -x $prefix/bin/bixpainter ]] || fail "bin/bixpainter is not executable"
    [[ ! -e $prefix/share/bixpainter/assets/tools ]] || fail "the asset-making scripts were installed"
    file "$prefix/share/icons/hicolor/256x256/apps/$app_id.png" | grep -q "PNG image data, 256 x 256" ||
        fail "the PNG icon is not 256 x 256"
    zcat "$prefix/share/man/man6/bixpainter.6.gz" | grep -q '^\.TH BIXPAINTER 6' || fail "man page"
    grep -qx "Exec=bixpainter --fullscreen" "$prefix/share/applications/$app_id.desktop" ||
        fail "the desktop entry does not start the game full-screen"
    grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || fail "desktop entry icon"
    grep -qF "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo has no release $version"
}

case $mode in
layout)
    "$cmake" --install "$build" --prefix "$tmp/stage" >/dev/null
    # Moved after installing: only paths relative to the executable can still work.
    mkdir -p "$tmp/moved"
    mv "$tmp/stage" "$tmp/moved/prefix"
    prefix=$tmp/moved/prefix
    check_layout "$prefix"
    desktop-file-validate "$prefix/share/applications/$app_id.desktop"
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$tmp/as.txt" ||
        { cat "$tmp/as.txt" >&2; fail "appstreamcli validate"; }
    run_game "$prefix/bin/bixpainter" "$prefix/share/bixpainter/assets"
    ;;
package)
    (cd "$tmp" && "$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.txt") ||
        { cat "$tmp/cpack.txt" >&2; fail "cpack"; }
    deb=$tmp/out/bixpainter_${version}_$(dpkg --print-architecture).deb
    [[ -f $deb ]] || fail "no package $deb"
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
    done < <(readelf -d "$tmp/root/usr/bin/bixpainter" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p')
    check_layout "$tmp/root/usr"
    run_game "$tmp/root/usr/bin/bixpainter" "$tmp/root/usr/share/bixpainter/assets"
    ;;
build)
    run_game "$build/src/app/bixpainter" "$source/assets"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "install.$mode passed"
