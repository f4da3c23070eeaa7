#!/usr/bin/env bash
# What the game costs a player's machine in a real window: starts `pyramid` under Xvfb (no GPU,
# as on many desktops and virtual machines) and reports
#   - exec to the first frame shown, median and range over RUNS starts (default 5);
#   - peak resident memory (VmHWM) of a long run;
#   - CPU of the table at rest: one sample a second for 44 s, reported as the mean of the 20 s
#     from 3 s to 23 s after the start (the issue's figure), of the rest before the first
#     automatic hint (3 s to 21 s), and of the busiest 10 s (the automatic hint's pulsing);
#   - the number of threads.
# Usage: bench/desktop.sh [path/to/pyramid] [extra options for the game, e.g. --renderer opengl]
# Environment: RUNS (starts to time), CPUS (cores to pin to with taskset, default "0,1"; empty
# for none), SECONDS_IDLE (length of the long run, default 44).
set -euo pipefail

bin=${1:-build/release/pyramid}
shift || true
extra=("$@")
runs=${RUNS:-5}
cpus=${CPUS-0,1}
idle_seconds=${SECONDS_IDLE:-44}

if [[ ! -x $bin ]]; then
  echo "bench-desktop: no program at $bin (build it first: make release)" >&2
  exit 1
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "bench-desktop: skipped, Xvfb is not installed (scripts/install-deps installs package xvfb)"
  exit 0
fi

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

# Starts the game in the background with stderr lines stamped by their arrival time; sets
# game_pid and leaves the stamped lines in $1.
launch() {
  local lines=$1
  : >"$lines"
  rm -f "$work/pid"
  (
    echo "$BASHPID" >"$work/pid"
    printf '%s exec\n' "$EPOCHREALTIME"
    exec "${pin[@]}" "$bin" --verbose --data-dir "$data" "${extra[@]}" 2>&1 >/dev/null
  ) | while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$lines" &
  pipe_pid=$!
  for _ in $(seq 200); do [[ -s $work/pid ]] && break; sleep 0.01; done
  game_pid=$(cat "$work/pid")
}

# Milliseconds from exec to the first frame shown, from the stamped lines; empty until shown.
first_frame_ms() {
  awk '/ exec$/ { t0 = $2 } /first frame shown/ && t0 { printf "%.1f\n", ($1 - t0) * 1000; exit }' "$1"
}

stop_game() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $pipe_pid ]] && wait "$pipe_pid" 2>/dev/null || true
  game_pid=
  pipe_pid=
}

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The first start deals a game and writes the settings; the timed starts resume it, as a
# player's every later start does.
launch "$work/warm.log"
for _ in $(seq 300); do [[ -n $(first_frame_ms "$work/warm.log") ]] && break; sleep 0.02; done
sleep 3
stop_game
renderer=$(sed -n 's/.*first frame shown (\(.*\) renderer).*/\1/p' "$work/warm.log" | head -1)

starts=()
for i in $(seq "$runs"); do
  launch "$work/start$i.log"
  ms=
  for _ in $(seq 500); do
    ms=$(first_frame_ms "$work/start$i.log")
    [[ -n $ms ]] && break
    sleep 0.01
  done
  stop_game
  [[ -n $ms ]] && starts+=("$ms")
done

launch "$work/idle.log"
hz=$(getconf CLK_TCK)
samples=()
previous=$(ticks "$game_pid")
for _ in $(seq "$idle_seconds"); do
  sleep 1
  now=$(ticks "$game_pid")
  samples+=($((now - previous)))
  previous=$now
done
threads=$(ls "/proc/$game_pid/task" | wc -l)
peak_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
stop_game

# Mean percent of one core over samples [from, to) (seconds after the start).
window() {
  local from=$1 to=$2 sum=0 n=0 i
  for ((i = from; i < to && i < ${#samples[@]}; i++)); do
    sum=$((sum + samples[i]))
    n=$((n + 1))
  done
  ((n > 0)) || n=1
  awk -v s="$sum" -v n="$n" -v hz="$hz" 'BEGIN { printf "%.1f", 100 * s / hz / n }'
}
busiest() {
  local best=0 i j sum
  for ((i = 3; i + 10 <= ${#samples[@]}; i++)); do
    sum=0
    for ((j = i; j < i + 10; j++)); do sum=$((sum + samples[j])); done
    ((sum > best)) && best=$sum
  done
  awk -v s="$best" -v hz="$hz" 'BEGIN { printf "%.1f", 100 * s / hz / 10 }'
}

sorted=$(printf '%s\n' "${starts[@]}" | sort -n)
median=$(printf '%s\n' "$sorted" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }')
echo "bench-desktop: $bin ${extra[*]} under Xvfb ($DISPLAY), ${cpus:+pinned to cores $cpus, }$renderer renderer"
echo "  exec to first frame shown: median ${median} ms over ${#starts[@]} starts (min $(head -1 <<<"$sorted"), max $(tail -1 <<<"$sorted") ms)"
echo "  peak memory (VmHWM) over ${idle_seconds} s: $((peak_kb / 1024)) MB ($peak_kb kB)"
echo "  idle CPU, % of one core: 3-23 s $(window 3 23); at rest before the first hint (3-21 s) $(window 3 21); busiest 10 s $(busiest)"
echo "  per second: ${samples[*]} (ticks of 1/$hz s)"
echo "  threads: $threads"
