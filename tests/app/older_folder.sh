#!/usr/bin/env bash
# A data folder as the version before this one left it (the running game and the replay deal in
# commonBak.json and replayBak.json, the numbers in the settings table) resumes with its game and
# its numbers, keeps every statistic, and from then on the store holds the game.
# Usage: older_folder.sh PATH_TO_PYRAMID PATH_TO_PYRAMID_KILL_SOAK
set -euo pipefail
pyramid=$1
soak=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d "${TMPDIR:-/tmp}/pyramid-older-XXXXXX")
trap 'rm -rf "$root"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$soak" --plant-older "$root/before" || fail "cannot plant an older version's folder"
cp -a "$root/before" "$root/data"
run() { "$pyramid" --offscreen --data-dir "$root/data" "$@" 2>>"$root/log.txt"; }
first=$(run --frames 200 --autoplay 0) || fail "the first start of this version exited with $?"
table=$(grep '^table: ' <<<"$first") || fail "no table: $first"
[[ $table == "table: moves 30 score 240 time 90 pyramid 1 stock 3 waste 0" ]] ||
    fail "the older game did not resume with its numbers: $table"
out=$("$soak" --check "$root/data" "$root/before") || fail "after the first start: $out"
# The second start reads the store's record: the old files are no longer needed.
rm -f "$root/data/replayBak.json" "$root/data/commonBak.json" "$root/data/commonBak.prev.json"
second=$(run --frames 200 --autoplay 0) || fail "the second start exited with $?"
[[ $(grep '^table: ' <<<"$second") == "$table" ]] || fail "the second start did not resume: $second"
out=$("$soak" --check "$root/data" "$root/before") || fail "after the second start: $out"
echo "older folder: ok ($table)"
