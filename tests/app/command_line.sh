#!/usr/bin/env bash
# The desktop program's command line: --deal prints a whole, repeatable deck and its deal code,
# which --deal-code reads back; bad options and bad codes are refused with status 2.
# Usage: command_line.sh PATH_TO_PYRAMID
set -euo pipefail
pyramid=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

deck() { "$pyramid" --deal "$1" | sed -n 's/^Deck: //p'; }
first=$(deck 42)
[[ -n "$first" ]] || fail "--deal 42 printed no deck"
count=$(tr ' ' '\n' <<<"$first" | sort -u | grep -c .)
[[ $count -eq 52 ]] || fail "--deal 42 dealt $count distinct cards, not 52"
[[ "$(deck 42)" == "$first" ]] || fail "the same seed dealt two different games"
[[ "$(deck 43)" != "$first" ]] || fail "two seeds dealt the same game"
rows=$("$pyramid" --deal 7 | sed -n '2,8p' | awk '{print NF}' | tr '\n' ' ')
[[ "$rows" == "1 2 3 4 5 6 7 " ]] || fail "pyramid rows hold '$rows' cards"
"$pyramid" --deal >/dev/null || fail "--deal without a seed failed"

# A deal code gives back the very deal it was printed with, small letters or capitals.
code=$("$pyramid" --deal 42 | sed -n 's/^Code: //p')
[[ ${#code} -eq 47 ]] || fail "--deal 42 printed the code '$code'"
[[ "$("$pyramid" --deal --deal-code "$code" | sed -n 's/^Deck: //p')" == "$first" ]] ||
    fail "the code of deal 42 deals another game"
[[ "$("$pyramid" --deal --deal-code "${code,,}" | sed -n 's/^Code: //p')" == "$code" ]] ||
    fail "a code in small letters is not the same code"
for bad in "${code:1}" "${code:0:46}O" "${code:0:46}${code:45:1}" "not a code"; do
    [[ "$bad" == "$code" ]] && continue
    set +e
    "$pyramid" --deal-code "$bad" >/dev/null 2>/tmp/pyramid-cli-err.$$; status=$?
    set -e
    [[ $status -eq 2 ]] || fail "the bad code '$bad' exited with $status, not 2"
    [[ $(wc -l </tmp/pyramid-cli-err.$$) -eq 1 ]] || fail "the bad code '$bad' printed more than one line"
done

# Refused with one line and status 2: a seed that is not a number in range, an empty code, a
# renderer that is not known (the line names the known ones).
refused() {
    local what=$1; shift
    set +e
    "$pyramid" "$@" >/tmp/pyramid-cli-out.$$ 2>/tmp/pyramid-cli-err.$$; local status=$?
    set -e
    [[ $status -eq 2 ]] || fail "$what exited with $status, not 2"
    [[ $(wc -l </tmp/pyramid-cli-err.$$) -eq 1 ]] || fail "$what printed $(wc -l </tmp/pyramid-cli-err.$$) lines"
    [[ ! -s /tmp/pyramid-cli-out.$$ ]] || fail "$what still printed a deal"
}
refused "--deal abc" --deal abc
refused "--deal -1" --deal -1
refused "--deal 4294967296" --deal 4294967296
refused "--deal 12x" --deal 12x
refused "--deal-code ''" --deal-code ""
refused "--renderer nonesuch" --renderer nonesuch
grep -q "software" /tmp/pyramid-cli-err.$$ || fail "an unknown renderer's line does not list the known ones"
"$pyramid" --deal 4294967295 | grep -q '^Pyramid (seed 4294967295)' || fail "the largest seed is refused"
"$pyramid" --deal 0 --verbose >/dev/null || fail "--deal 0 followed by an option failed"
rm -f /tmp/pyramid-cli-out.$$

# Seeds without a number come from the system's random source: three deals in one second differ.
seeds=$(for _ in 1 2 3; do "$pyramid" --deal | sed -n 's/^Pyramid (seed \([0-9]*\)).*/\1/p'; done | sort -u | wc -l)
[[ $seeds -eq 3 ]] || fail "three deals in a row took $seeds different seeds, not 3"

# A screenshot that cannot be written fails the run with one line.
data=$(mktemp -d)
set +e
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$pyramid" --offscreen --data-dir "$data" \
    --screenshot /dev/full >/dev/null 2>/tmp/pyramid-cli-err.$$; status=$?
set -e
[[ $status -ne 0 ]] || fail "a screenshot onto a full device exited 0"
grep -q "screenshot" /tmp/pyramid-cli-err.$$ || fail "a failed screenshot was not told"
set +e
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$pyramid" --offscreen --data-dir "$data" \
    --screenshot "$data/no/such/folder/shot.png" >/dev/null 2>&1; status=$?
set -e
[[ $status -ne 0 ]] || fail "a screenshot into a missing folder exited 0"
rm -rf "$data"

set +e
"$pyramid" --no-such-option 2>/tmp/pyramid-cli-err.$$; status=$?
set -e
[[ $status -eq 2 ]] || fail "an unknown option exited with $status, not 2"
[[ $(wc -l </tmp/pyramid-cli-err.$$) -eq 1 ]] || fail "an unknown option printed more than one line"
rm -f /tmp/pyramid-cli-err.$$
set +e
"$pyramid" --renderer 2>/dev/null; status=$?
set -e
[[ $status -eq 2 ]] || fail "--renderer without a name exited with $status, not 2"
"$pyramid" --help | grep -q -- '--renderer' || fail "--help does not mention --renderer"
"$pyramid" --version | grep -q '^pyramid ' || fail "--version printed no version"
"$pyramid" --help | grep -q -- '--deal' || fail "--help does not mention --deal"
"$pyramid" --help | grep -q -- '--deal-code' || fail "--help does not mention --deal-code"
echo "command line: ok"
