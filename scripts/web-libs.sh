#!/usr/bin/env bash
# Builds the libraries of the web build with emscripten from their Debian source packages
# (scripts/web-sources.sh fetches them) and prints the folder they are installed in:
#   ${XDG_CACHE_HOME:-~/.cache}/pyramid-web/<versions>/prefix   (include/, lib/, lib/cmake/, src/)
# The folder's name holds every package version and the emscripten version, so each clone on
# the machine reuses the libraries and a new version of any of them builds afresh. Only what the
# game uses is built: SDL2 (emscripten video and audio), SDL2_image (PNG and JPEG through
# stb_image), SDL2_mixer (MP3 through dr_mp3, WAVE), SQLite (no threads, no extensions),
# TinyXML-2. src/ keeps the SQLite amalgamation for the other cross builds.
#   Usage: web-libs.sh [JOBS]
set -euo pipefail

jobs=${1:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
recipe=1  # raise when the build below changes, so caches built the old way are not reused
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

declare -A version folder
while read -r package v dir; do
  version[$package]=$v
  folder[$package]=$dir
done < <(bash "$here/web-sources.sh")

emcc_version=$(emcc -dumpversion)
key="sdl2-${version[libsdl2]}_image-${version[libsdl2-image]}_mixer-${version[libsdl2-mixer]}"
key+="_sqlite-${version[sqlite3]}_tinyxml2-${version[tinyxml2]}_emcc-${emcc_version}_r${recipe}"
root=${XDG_CACHE_HOME:-$HOME/.cache}/pyramid-web/$key
prefix=$root/prefix
if [[ -f "$root/.built" ]]; then
  echo "$prefix"
  exit 0
fi

rm -rf "$root"
mkdir -p "$root/build" "$prefix/lib" "$prefix/include" "$prefix/src"
log=$root/build.log
echo "web-libs: building the web libraries into $root (log: $log)" >&2
run() { "$@" >>"$log" 2>&1 || { tail -40 "$log" >&2; echo "web-libs: failed: $*" >&2; exit 1; }; }

cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
cmake_build() {  # name source-folder options...
  local name=$1 src=$2
  shift 2
  run emcmake cmake -S "$src" -B "$root/build/$name" "${cmake_common[@]}" "$@"
  run cmake --build "$root/build/$name" -j "$jobs"
  run cmake --install "$root/build/$name"
}

# SQLite: the amalgamation is made from the full source tree (needs tclsh), then compiled once.
sqlite_build=$root/build/sqlite
run cp -a "${folder[sqlite3]}" "$sqlite_build"
(cd "$sqlite_build" && run ./configure --disable-tcl --disable-readline && run make -j "$jobs" sqlite3.c)
cp "$sqlite_build/sqlite3.c" "$sqlite_build/sqlite3.h" "$prefix/src/"
cp "$sqlite_build/sqlite3.h" "$prefix/include/"
sqlite_flags=(-Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED)
run emcc "${sqlite_flags[@]}" -c "$prefix/src/sqlite3.c" -o "$root/build/sqlite3.o"
run emar rcs "$prefix/lib/libsqlite3.a" "$root/build/sqlite3.o"

# TinyXML-2: one file.
run em++ -Os -c "${folder[tinyxml2]}/tinyxml2.cpp" -o "$root/build/tinyxml2.o"
run emar rcs "$prefix/lib/libtinyxml2.a" "$root/build/tinyxml2.o"
cp "${folder[tinyxml2]}/tinyxml2.h" "$prefix/include/"

cmake_build sdl2 "${folder[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_build sdl2_image "${folder[libsdl2-image]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF
cmake_build sdl2_mixer "${folder[libsdl2-mixer]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON \
  -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON

touch "$root/.built"
echo "$prefix"
