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
