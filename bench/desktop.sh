#!/usr/bin/env bash
# What the game costs a player's machine in a real window: starts `pyramid` under Xvfb (no GPU,
# as on many desktops and virtual machines) and reports
#   - exec to the first frame shown and exec to the first moment the table takes a tap (the
#     program's debug line "the table takes a tap"), median and range over RUNS resumed starts;
#   - peak resident memory (VmHWM) and threads;
#   - at rest, a game running and its clock ticking (one card turned, then no input), from 3 s
#     to 18 s after the start, before the automatic hint: wake-ups a second over all threads
#     (voluntary and involuntary context switches, from /proc/<pid>/task/*/status) and CPU in %
#     of one core (from /proc/<pid>/task/*/schedstat, nanoseconds), with the wake-ups of each
#     thread;
#   - CPU while a card is dragged round for 5 s.
# Usage: bench/desktop.sh [path/to/pyramid] [extra options for the game, e.g. --renderer opengl]
# Environment: RUNS (starts to time, default 5), CPUS (cores to pin to with taskset, default
# "0,1"; empty for none), NO_INSTALL=1 (never install xdotool), READY_LINE (the
# debug line that marks the table taking a tap; for measuring older builds).
set -euo pipefail

bin=${1:-build/release/pyramid}
shift || true
extra=("$@")
runs=${RUNS:-5}
cpus=${CPUS-0,1}
ready_line=${READY_LINE:-the table takes a tap}
rest_from=3
rest_to=18

if [[ ! -x $bin ]]; then
  echo "bench-desktop: no program at $bin (build it first: make release)" >&2
  exit 1
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "bench-desktop: skipped, Xvfb is not installed (scripts/install-deps installs package xvfb)"
  exit 0
fi

# The tools of the measure, for this script only (make test never needs them).
want=()
command -v xdotool >/dev/null 2>&1 || want+=(xdotool)
if ((${#want[@]} > 0)) && [[ ${NO_INSTALL:-0} != 1 && $(id -u) == 0 ]] && command -v apt-get >/dev/null 2>&1; then
  echo "bench-desktop: installing ${want[*]} for the measure"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${want[@]}" >/dev/null 2>&1 ||
    echo "bench-desktop: could not install ${want[*]}; measuring without"
fi
have_xdotool=0
command -v xdotool >/dev/null 2>&1 && have_xdotool=1

work=$(mktemp -d)
xvfb_pid=
game_pid=
pipe_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to the descriptor we hand it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
if [[ ! -s $work/display ]]; then
  echo "bench-desktop: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$(head -1 "$work/display")
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

pin=()
if [[ -n $cpus ]] && command -v taskset >/dev/null 2>&1; then pin=(taskset -c "$cpus"); fi
data="$work/data"
mkdir -p "$work/home"

# Starts a program in the background with its output lines stamped by their arrival time; sets
# game_pid and leaves the stamped lines in $1. $2.. is the command.
launch() {
  local lines=$1
  shift
  : >"$lines"
  rm -f "$work/pid"
  (
    echo "$BASHPID" >"$work/pid"
    printf '%s exec\n' "$EPOCHREALTIME"
    exec "${pin[@]}" "$@" 2>&1
  ) | while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$lines" &
  pipe_pid=$!
  for _ in $(seq 200); do [[ -s $work/pid ]] && break; sleep 0.01; done
  game_pid=$(cat "$work/pid")
}
launch_pyramid() { launch "$1" "$bin" --verbose --data-dir "$data" "${extra[@]}"; }

# Milliseconds from exec to the first line matching $2 in the stamped lines $1; empty until then.
ms_to() {
  awk -v pattern="$2" '/ exec$/ { t0 = $2 } index($0, pattern) && t0 { printf "%.1f\n", ($1 - t0) * 1000; exit }' "$1"
}
wait_for_line() {
  local ms=
  for _ in $(seq 500); do
    ms=$(ms_to "$1" "$2")
    [[ -n $ms ]] && break
    sleep 0.005
  done
  echo "$ms"
}
# Milliseconds from exec (the stamp in $1) to a visible window of game_pid; sets window too.
window=
ms_to_window() {
  local t0 now
  t0=$(awk '/ exec$/ { print $1; exit }' "$1")
  window=
  for _ in $(seq 1000); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)
    if [[ -n $window ]]; then
      now=$EPOCHREALTIME
      awk -v a="$t0" -v b="$now" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
      return
    fi
    sleep 0.003
  done
}

stop_game() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $pipe_pid ]] && wait "$pipe_pid" 2>/dev/null || true
  game_pid=
  pipe_pid=
}

# One line per thread of $1: "tid name cpu-nanoseconds context-switches".
snapshot() {
  local task v
  for task in /proc/"$1"/task/*; do
    read -r v _ <"$task/schedstat" 2>/dev/null || continue
    printf '%s %s %s %s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm" 2>/dev/null)" "$v" \
      "$(awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }' "$task/status" 2>/dev/null)"
  done
}
# From two snapshots ($1 before, $2 after, $3 seconds apart): "wakes/s cpu%" over the threads
# alive at the end (a thread born meanwhile counts whole), then "name rate" for each thread.
usage_between() {
  awk -v d="$3" 'NR == FNR { ns[$1] = $3; sw[$1] = $4; next }
    { dn = $3 - ns[$1]; ds = $4 - sw[$1]; tn += dn; ts += ds; if (ds > 0) by = by sprintf("%s %.1f/s  ", $2, ds / d) }
    END { printf "%.2f %.3f %s\n", ts / d, 100 * tn / 1e9 / d, by }' "$1" "$2"
}
# Sets rest_wakes, rest_cpu, rest_threads over [rest_from, rest_to) s after the start at $1
# (epoch seconds) of game_pid.
measure_rest() {
  local start=$1 t1 t2
  sleep "$(awk -v s="$start" -v f="$rest_from" -v now="$EPOCHREALTIME" 'BEGIN { d = s + f - now; print (d > 0 ? d : 0) }')"
  t1=$EPOCHREALTIME
  snapshot "$game_pid" >"$work/before"
  sleep $((rest_to - rest_from))
  t2=$EPOCHREALTIME
  snapshot "$game_pid" >"$work/after"
  read -r rest_wakes rest_cpu rest_threads < <(usage_between "$work/before" "$work/after" \
    "$(awk -v a="$t1" -v b="$t2" 'BEGIN { print b - a }')")
}
# CPU % of one core of game_pid while the mouse drags from ($1, $2) (window coordinates) round
# a circle for about 5 s; sets drag_cpu.
measure_drag() {
  local x=$1 y=$2 t1 t2 i args=()
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1 >/dev/null 2>&1 || true
  for ((i = 0; i < 300; i++)); do
    args+=(mousemove --window "$window"
      "$(awk -v x="$x" -v i="$i" 'BEGIN { printf "%d", x + 80 * sin(i / 10) }')"
      "$(awk -v y="$y" -v i="$i" 'BEGIN { printf "%d", y - 60 + 60 * cos(i / 10) }')" sleep 0.016)
  done
  t1=$EPOCHREALTIME
  snapshot "$game_pid" >"$work/before"
  xdotool "${args[@]}" >/dev/null 2>&1 || true
  t2=$EPOCHREALTIME
  snapshot "$game_pid" >"$work/after"
  xdotool mouseup 1 >/dev/null 2>&1 || true
  read -r _ drag_cpu _ < <(usage_between "$work/before" "$work/after" \
    "$(awk -v a="$t1" -v b="$t2" 'BEGIN { print b - a }')")
}
# The window's size, as "w h".
window_size() { xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ { split($2, g, "x"); print g[1], g[2] }'; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { if (NR) printf "%s-%s", lo, hi }'; }

# The first start deals a game and writes the settings; the timed starts resume it, as a
# player's every later start does.
launch_pyramid "$work/warm.log"
wait_for_line "$work/warm.log" "first frame shown" >/dev/null
sleep 3
stop_game
renderer=$(sed -n 's/.*first frame shown (\(.*\) renderer).*/\1/p' "$work/warm.log" | head -1)

shown=()
ready=()
for i in $(seq "$runs"); do
  launch_pyramid "$work/start$i.log"
  ms=$(wait_for_line "$work/start$i.log" "$ready_line")
  [[ -n $ms ]] && ready+=("$ms")
  ms=$(ms_to "$work/start$i.log" "first frame shown")
  [[ -n $ms ]] && shown+=("$ms")
  stop_game
done

# The long run: one card turned starts the clock; then nothing but the clock moves.
launch_pyramid "$work/long.log"
start=$(awk '/ exec$/ { print $1; exit }' "$work/long.log")
wait_for_line "$work/long.log" "$ready_line" >/dev/null
drag_cpu=
if [[ $have_xdotool == 1 ]]; then
  ms_to_window "$work/long.log" >/dev/null
  [[ -n $window ]] && xdotool key --window "$window" d >/dev/null 2>&1 || true
fi
measure_rest "$start"
threads=$(ls "/proc/$game_pid/task" | wc -l)
if [[ $have_xdotool == 1 && -n $window ]]; then
  read -r w h < <(window_size)
  # A card of the pyramid's bottom row.
  measure_drag "$((w / 2))" "$((h * 46 / 100))"
fi
peak_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
stop_game

echo "bench-desktop: $bin ${extra[*]} under Xvfb ($DISPLAY), ${cpus:+pinned to cores $cpus, }$renderer renderer"
echo "  exec to first frame shown: median $(printf '%s\n' "${shown[@]}" | median) ms ($(printf '%s\n' "${shown[@]}" | range) ms, ${#shown[@]} starts)"
ready_ms=$(printf '%s\n' "${ready[@]}" | median)
echo "  exec to the table taking a tap: median ${ready_ms:-?} ms ($(printf '%s\n' "${ready[@]}" | range) ms, ${#ready[@]} starts)"
echo "  peak memory (VmHWM): $((peak_kb / 1024)) MB ($peak_kb kB); threads: $threads"
echo "  at rest, clock ticking (${rest_from}-${rest_to} s): $rest_wakes wake-ups/s, CPU $rest_cpu % of one core"
echo "    by thread: $rest_threads"
echo "  CPU while dragging a card: ${drag_cpu:-not measured (no xdotool)} %"

