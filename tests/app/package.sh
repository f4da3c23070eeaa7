#!/usr/bin/env bash
# `make package`: CPack's Debian package holds the files `make install` puts under /usr, and
# its control data names the libraries the program needs. Usage: package.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/pyramid-package-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || fail "cpack failed: $(tail -20 "$tmp/cpack.log")"
debs=("$tmp"/out/pyramid_*.deb)
[[ ${#debs[@]} -eq 1 && -s "${debs[0]}" ]] || fail "cpack made no pyramid_*.deb: $(ls "$tmp/out")"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {print $6}' | sed 's#^\./##' | sort >"$tmp/packaged"
cmake --install "$build" --prefix "$tmp/tree/usr" >/dev/null
(cd "$tmp/tree" && find . -type f | sed 's#^\./##' | sort) >"$tmp/installed"
diff "$tmp/installed" "$tmp/packaged" >"$tmp/diff" || fail "the package and the install differ: $(head -10 "$tmp/diff")"
for file in usr/bin/pyramid usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/$id.png usr/share/pyramid/data/lang/LanguageList.xml; do
    grep -qxF "$file" "$tmp/packaged" || fail "the package lacks $file"
done

dpkg-deb -I "$deb" >"$tmp/info"
grep -q '^ Depends: ' "$tmp/info" || fail "dpkg-deb -I shows no dependencies: $(cat "$tmp/info")"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == pyramid ]] || fail "the package is named '$(field Package)'"
[[ $(field Section) == games ]] || fail "the package's section is '$(field Section)'"
depends=$(field Depends)
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' >"$tmp/depends"
for library in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libcurl4 \
    libsqlite3-0 libtinyxml2-9; do
    grep -qxF "$library" "$tmp/depends" || fail "Depends lacks $library: $depends"
done
grep -q xdg-utils <<<"$(field Recommends)" || fail "the package does not recommend xdg-utils"
echo "package: ok ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB)"
