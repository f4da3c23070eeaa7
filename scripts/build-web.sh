#!/usr/bin/env bash
# make web: builds the game for a browser and lays it out in build/web/.
#   1. the resources, drawn natively by the asset tool (in build/release, as make release has it);
#   2. the web libraries from Debian's sources (scripts/web-libs.sh, cached per user);
#   3. the module and the solver's worker with emscripten (build/web-module), and the site.
#   Usage: build-web.sh [JOBS]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

assets=$root/build/release
mkdir -p "$root/build"
cmake -S "$root" -B "$assets" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release >"$root/build/web-assets.log" 2>&1 ||
  { tail -30 "$root/build/web-assets.log"; exit 1; }
cmake --build "$assets" -j "$jobs" --target pyramid_resources pyramid_generated_assets >>"$root/build/web-assets.log" 2>&1 ||
  { tail -30 "$root/build/web-assets.log"; exit 1; }

prefix=$(bash "$root/scripts/web-libs.sh" "$jobs")

module=$root/build/web-module
emcmake cmake -S "$root/cmake/web" -B "$module" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DPYRAMID_WEB_PREFIX="$prefix" -DPYRAMID_RESOURCES="$assets/resources" -DPYRAMID_WEB_OUT="$root/build/web" \
  >"$module.log" 2>&1 || { tail -30 "$module.log"; exit 1; }
cmake --build "$module" -j "$jobs" >>"$module.log" 2>&1 || { grep -E "error|FAILED" "$module.log" | head -40; exit 1; }
echo "make web: the site is in $root/build/web"
