#!/usr/bin/env bash
# The program opens only what its first frame needs: the sound mixer (and its decoders) and the
# network library are not among the libraries loaded at the start; the mixer is opened once the
# first frame is up and then decodes and plays the game's sounds without a complaint.
# Usage: late_libraries.sh PATH_TO_PYRAMID
set -euo pipefail
pyramid=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
data=$(mktemp -d "${TMPDIR:-/tmp}/pyramid-late-XXXXXX")
trap 'rm -rf "$data"' EXIT

# The dynamic loader names every library it opens ("file=NAME [0];  needed by" at the start,
# "dynamically loaded by" later), in order with the game's own lines.
SDL_AUDIODRIVER=dummy LD_DEBUG=files "$pyramid" --offscreen --verbose --data-dir "$data/game" \
    --frames 30 >/dev/null 2>"$data/err" || fail "an offscreen start exited with $?"
grep -q 'first frame shown' "$data/err" || fail "no first frame: $(tail -5 "$data/err")"
before=$(sed '/first frame shown/q' "$data/err")
after=$(sed '1,/first frame shown/d' "$data/err")
opened() { grep -E "file=$1 \[" <<<"$2" || true; }
for library in 'libSDL2_mixer[^ ]*' 'libfluidsynth[^ ]*' 'libcurl[^ ]*'; do
    [[ -z $(opened "$library" "$before") ]] ||
        fail "$library is opened before the first frame: $(opened "$library" "$before" | head -1)"
done
[[ -n $(opened 'libSDL2_mixer-2\.0\.so\.0' "$after") ]] || fail "the sound mixer never opened after the first frame"
audio=$(grep -F '[audio]' "$data/err" || true)
[[ -z $audio ]] || fail "the sounds did not all load: $audio"
echo "late libraries: ok ($(grep -c 'needed by' <<<"$before") libraries at the start)"
