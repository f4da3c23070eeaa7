#!/usr/bin/env bash
# The data folder: a second copy of the program on a folder in use says so in one line, exits 0
# and touches nothing (the first copy's launches and game stay as they were); a relative
# --data-dir resumes the game at the next start. Usage: data_folder.sh PATH_TO_PYRAMID
set -euo pipefail
pyramid=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d "${TMPDIR:-/tmp}/pyramid-folder-XXXXXX")
first_pid=
trap '[[ -n $first_pid ]] && kill -9 $first_pid 2>/dev/null; rm -rf "$root"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
number() { sed -n "s/.* $1 \([0-9]*\).*/\1/p" <<<"$2"; }
data="$root/data"

# Two copies: the first plays on while the second starts.
"$pyramid" --offscreen --data-dir "$data" --autoplay 1000000 --frames 1000000000 >/dev/null 2>"$root/first.log" &
first_pid=$!
for _ in $(seq 100); do [[ -s "$data/commonBak.json" ]] && break; sleep 0.1; done
[[ -s "$data/commonBak.json" ]] || fail "the first copy saved no game"
set +e
second=$("$pyramid" --offscreen --data-dir "$data" --frames 50 2>&1)
status=$?
set -e
[[ $status -eq 0 ]] || fail "the second copy exited with $status: $second"
[[ $second == "pyramid: Pyramid is already running with the data folder $data/" ]] ||
    fail "the second copy did not say so in one line: '$second'"
kill -9 $first_pid
wait $first_pid 2>/dev/null || true
first_pid=
again=$("$pyramid" --offscreen --data-dir "$data" --frames 30 --autoplay 0 2>>"$root/first.log") ||
    fail "the start after both exited with $?"
grep -q '^table: ' <<<"$again" || fail "no table after both copies: $again"
[[ -z $(find "$data" -name '*.damaged-*') ]] || fail "something was kept aside as damaged"

# A relative data folder resumes its game.
cd "$root"
played=$("$pyramid" --offscreen --data-dir rel/./saves --frames 700 --autoplay 5 2>"$root/rel.log") ||
    fail "the first start on a relative folder exited with $?"
cd /
resumed=$(cd "$root" && "$pyramid" --offscreen --data-dir rel/saves --frames 200 --autoplay 0 2>>"$root/rel.log") ||
    fail "the second start on a relative folder exited with $?"
table=$(grep '^table: ' <<<"$played")
again=$(grep '^table: ' <<<"$resumed")
for field in moves score pyramid stock waste; do
    [[ $(number $field "$again") == $(number $field "$table") ]] ||
        fail "a relative --data-dir did not resume the game ($field): '$table' then '$again'"
done
[[ -z $(find "$root/rel" -name '*.damaged-*') ]] || fail "a relative folder kept its game aside"
echo "data folder: ok (one copy at a time, a relative folder resumes: $again)"
