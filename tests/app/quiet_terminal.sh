#!/usr/bin/env bash
# What a player sees in the terminal: no debug line unless asked for (--verbose or
# PYRAMID_VERBOSE), no audio library's complaints on a machine without sound (one line saying
# sound is off instead), and one clear line, status 1, without a display or without resources.
# Usage: quiet_terminal.sh PATH_TO_PYRAMID
set -euo pipefail
pyramid=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
data=$(mktemp -d "${TMPDIR:-/tmp}/pyramid-quiet-XXXXXX")
trap 'rm -rf "$data"' EXIT
# The machine's own sound: its device, or the quiet path when it has none.
unset SDL_AUDIODRIVER
sound_off='warning: [audio] no sound device found; sound is off'

run() { "$pyramid" --offscreen --data-dir "$data/game" --frames 150 "$@" >/dev/null 2>"$data/err"; }

run || fail "an offscreen start exited with $?"
others=$(grep -vxF "$sound_off" "$data/err" || true)
[[ -z "$others" ]] || fail "a start without --verbose printed: $others"
[[ $(grep -cxF "$sound_off" "$data/err") -le 1 ]] || fail "sound is off was said more than once"

run --verbose || fail "a verbose start exited with $?"
grep -qxF 'GameLayer, beginInit' "$data/err" || fail "--verbose printed no debug line"
PYRAMID_VERBOSE=1 run || fail "a start with PYRAMID_VERBOSE=1 exited with $?"
grep -qxF 'GameLayer, beginInit' "$data/err" || fail "PYRAMID_VERBOSE=1 printed no debug line"
PYRAMID_VERBOSE=0 run || fail "a start with PYRAMID_VERBOSE=0 exited with $?"
! grep -qxF 'GameLayer, beginInit' "$data/err" || fail "PYRAMID_VERBOSE=0 printed debug lines"

# Without a display and without --offscreen: one line and status 1, nothing written.
expect_refusal() {
    local want=$1; shift
    set +e
    "$@" >/dev/null 2>"$data/err"; local status=$?
    set -e
    [[ $status -eq 1 ]] || fail "'$*' exited with $status, not 1"
    [[ "$(cat "$data/err")" == "$want" ]] || fail "'$*' printed '$(cat "$data/err")', not '$want'"
}
expect_refusal 'pyramid: no display found; use --offscreen to run without a window' \
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$pyramid" --data-dir "$data/none"
# A display that only SDL's offscreen driver could serve is no display either.
expect_refusal 'pyramid: no display found; use --offscreen to run without a window' \
    env SDL_VIDEODRIVER=offscreen "$pyramid" --data-dir "$data/none"
[[ ! -e "$data/none" ]] || fail "a refused start made its data folder"
expect_refusal "pyramid: $data holds no game resources (no data/lang/LanguageList.xml in it)" \
    "$pyramid" --offscreen --resources "$data" --data-dir "$data/none"
echo "quiet terminal: ok"
