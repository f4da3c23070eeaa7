#!/usr/bin/env bash
# The kill points: for each action a player makes (the first start, moves and turns with an
# undo among them, a new deal, a win), the real program is killed at every rename,
# fsync/fdatasync, write and link that action makes (strace -e inject=...:signal=KILL:when=N,
# N = 1, 2, ...), started again, and what the next start finds is checked: the state before the
# action or after it, never a mixture (pyramid-kill-soak --check). With --short, only the first
# few points of each kind are tried (make test).
# Usage: kill_points.sh PYRAMID PYRAMID_KILL_SOAK [--short]
set -uo pipefail
pyramid=$(realpath "$1")
checker=$(realpath "$2")
short=${3:-}
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v strace >/dev/null || fail "strace is not installed (scripts/install-deps installs it)"
if ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "kill points: skipped, this machine does not let strace trace a program"
    exit 77
fi
root=$(mktemp -d "${TMPDIR:-/tmp}/pyramid-killpoints-XXXXXX")
trap 'rm -rf "$root"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LOG="$root/log.txt"
run() { local dir=$1; shift; "$pyramid" --offscreen --data-dir "$dir" "$@" >/dev/null 2>>"$root/log.txt"; }

# The states the actions start from, made by plain runs.
mkdir -p "$root/empty"
cp -a "$root/empty" "$root/dealt"
run "$root/dealt" --frames 150 --autoplay 0 || fail "the first start exited with $?"
mkdir -p "$root/near-win"
"$checker" --plant-near-win "$root/near-win" || fail "cannot plant a game one King from its end"
code=$("$checker" --deal-code 7) || fail "cannot make a deal code"

actions=(
    "first start|empty|--frames 150 --autoplay 0"
    "moves, turns and an undo|dealt|--frames 700 --autoplay 10"
    "a new deal|dealt|--frames 150 --autoplay 0 --deal-code $code"
    "a win|near-win|--frames 300 --autoplay 2"
)
kinds=("rename" "fsync,fdatasync" "write" "link")
total=0
for action in "${actions[@]}"; do
    IFS='|' read -r name from args <<<"$action"
    points=0
    for kind in "${kinds[@]}"; do
        n=1
        while :; do
            rm -rf "$root/work"
            cp -a "$root/$from" "$root/work"
            # Through sh, which stays quiet about a child killed by a signal.
            # shellcheck disable=SC2086
            status=$(sh -c 'strace -f -qq -o /dev/null "$@" >/dev/null 2>>"$LOG"; echo $?' sh \
                -e trace="$kind" -e inject="$kind:signal=KILL:when=$n" \
                "$pyramid" --offscreen --data-dir "$root/work" $args)
            [[ $status -eq 137 || $status -eq 9 ]] || break  # the run got past its last such call
            run "$root/work" --frames 30 --autoplay 0 ||
                fail "$name, $kind #$n: the start after the kill exited with $?"
            out=$("$checker" --check "$root/work" "$root/$from") ||
                fail "$name, $kind #$n: $out (folder kept: $(cp -a "$root/work" "$root/../killpoint-failed-$$" && echo "$root/../killpoint-failed-$$"))"
            points=$((points + 1))
            if [[ $short == --short ]]; then
                [[ $n -ge 3 ]] && break
                n=$((n + 1))
            else
                n=$((n + 1))
            fi
        done
    done
    echo "kill points: $name: $points points, each resumed before or after the action"
    total=$((total + points))
done
echo "kill points: ok ($total points)"
