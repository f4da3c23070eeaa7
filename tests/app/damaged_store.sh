#!/usr/bin/env bash
# A damaged settings store costs neither the saved game nor the store's old content: the file
# is kept aside, a fresh store is made, and the game on the table is resumed, not dealt over.
# Usage: damaged_store.sh PATH_TO_PYRAMID
set -euo pipefail
pyramid=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
data=$(mktemp -d "${TMPDIR:-/tmp}/pyramid-store-XXXXXX")
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run() { "$pyramid" --offscreen --data-dir "$data" "$@" 2>>"$data/log.txt"; }
number() { sed -n "s/.* $1 \([0-9]*\).*/\1/p" <<<"$2"; }
pyramid_left() { number pyramid "$(grep '^table: ' <<<"$1")"; }

first=$(run --frames 700 --autoplay 5) || fail "the first start exited with $?"
left=$(pyramid_left "$first")
[[ $left -lt 28 ]] || fail "no pyramid card was removed: $first"
saved=$(cat "$data/commonBak.json")

for damage in zero-filled text link folder; do
    rm -rf "$data/settings.db" "$data/settings.db-wal" "$data/settings.db-shm"
    case $damage in
        zero-filled) head -c 8192 /dev/zero >"$data/settings.db" ;;
        text) echo "not a database" >"$data/settings.db" ;;
        link) ln -s /nonexistent/settings.db "$data/settings.db" ;;
        folder) mkdir "$data/settings.db" ;;
    esac
    again=$(run --frames 200 --autoplay 0) || fail "the start with a $damage store exited with $?"
    [[ $(pyramid_left "$again") == "$left" ]] ||
        fail "a $damage store dealt over the saved game ($left pyramid cards before): $again"
    [[ $(cat "$data/commonBak.json") == "$saved" ]] || fail "a $damage store changed the saved game"
    kept=$(find "$data" -maxdepth 1 -name 'settings.db.damaged-*' | wc -l)
    [[ $kept -ge 1 ]] || fail "the $damage store was not kept aside"
    find "$data" -maxdepth 1 -name 'settings.db*.damaged-*' -exec rm -rf {} +
    [[ -f "$data/settings.db" && ! -L "$data/settings.db" ]] || fail "no fresh store after a $damage one"
done
echo "damaged store: ok (the game of $left pyramid cards resumed each time)"
