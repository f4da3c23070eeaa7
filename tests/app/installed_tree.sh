#!/usr/bin/env bash
# `make install` into a temporary prefix: the program, its resources, the menu entry (valid for
# desktop-file-validate), the metainfo (valid for appstreamcli, where it is installed) and the
# icon in every hicolor size; the installed program starts from that prefix with the installed
# resources. Usage: installed_tree.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/pyramid-install-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || fail "cmake --install failed: $(cat "$tmp/install.log")"
[[ -x "$prefix/bin/pyramid" ]] || fail "no bin/pyramid"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for file in "$desktop" "$metainfo" "$prefix/share/pyramid/icons/pyramid-64.png"; do
    [[ -s "$file" ]] || fail "no ${file#"$prefix/"}"
done
# The resources are the build's, without the icon sizes that went to the icon theme.
diff -r -x icons "$build/resources" "$prefix/share/pyramid" >"$tmp/diff" || fail "the installed resources differ: $(head -5 "$tmp/diff")"
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 16 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -s "$icon" ]] || fail "no ${size}x${size} icon"
    [[ $(png_size "$icon") == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate refused the menu entry"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry does not name the icon $id"
grep -qx "Exec=pyramid" "$desktop" || fail "the menu entry does not start pyramid"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" || fail "appstreamcli: $(cat "$tmp/appstream.log")"
else
    echo "appstreamcli is not installed: the metainfo is not validated"
fi

SDL_AUDIODRIVER=dummy "$prefix/bin/pyramid" --offscreen --verbose --data-dir "$tmp/data" \
    --screenshot "$tmp/frame.png" >/dev/null 2>"$tmp/run.log" || fail "the installed program exited with $?"
grep -qxF "[app] resources from $prefix/bin/../share/pyramid" "$tmp/run.log" ||
    fail "the installed program did not take the installed resources: $(grep '^\[app\]' "$tmp/run.log")"
[[ -s "$tmp/frame.png" ]] || fail "the installed program drew no frame"
echo "installed tree: ok"
