#!/usr/bin/env bash
# The executable end to end, headless: the first start deals, plays moves through injected taps
# and saves them; the second start resumes the same game. Usage: end_to_end.sh PATH_TO_PYRAMID
set -euo pipefail
pyramid=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
data=$(mktemp -d "${TMPDIR:-/tmp}/pyramid-e2e-XXXXXX")
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run() { "$pyramid" --offscreen --data-dir "$data" "$@" 2>"$data/log.txt"; }
number() { sed -n "s/.* $1 \([0-9]*\).*/\1/p" <<<"$2"; }

first=$(run --frames 700 --autoplay 5 --screenshot "$data/first.png") || fail "the first start exited with $?"
grep -q '^autoplay: 5 taps$' <<<"$first" || fail "the autoplayer did not tap five times: $first"
table=$(grep '^table: ' <<<"$first") || fail "no table after the first start: $first"
moves=$(number moves "$table")
pyramid_left=$(number pyramid "$table")
[[ $moves -ge 3 ]] || fail "only $moves moves were played: $table"
[[ $pyramid_left -lt 28 ]] || fail "no pyramid card was removed: $table"
[[ -s "$data/commonBak.json" ]] || fail "the running game was not saved"
[[ $(head -c 8 "$data/first.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
    fail "the screenshot is not a PNG"

second=$(run --frames 200 --autoplay 0) || fail "the second start exited with $?"
resumed=$(grep '^table: ' <<<"$second") || fail "no table after the second start: $second"
for field in moves score pyramid stock waste; do
    [[ $(number $field "$resumed") == $(number $field "$table") ]] ||
        fail "the second start did not resume the game ($field): '$table' then '$resumed'"
done
echo "end to end: ok ($table)"
