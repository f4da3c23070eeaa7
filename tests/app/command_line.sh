#!/usr/bin/env bash
# The desktop program's command line: --deal prints a whole, repeatable deck; bad options
# are refused with status 2. Usage: command_line.sh PATH_TO_PYRAMID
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

set +e
"$pyramid" --no-such-option 2>/tmp/pyramid-cli-err.$$; status=$?
set -e
[[ $status -eq 2 ]] || fail "an unknown option exited with $status, not 2"
[[ $(wc -l </tmp/pyramid-cli-err.$$) -eq 1 ]] || fail "an unknown option printed more than one line"
rm -f /tmp/pyramid-cli-err.$$
"$pyramid" --version | grep -q '^pyramid ' || fail "--version printed no version"
"$pyramid" --help | grep -q -- '--deal' || fail "--help does not mention --deal"
echo "command line: ok"
