#!/usr/bin/env bash
# Builds the rules of the game and their tests (cmake/rules) three more ways and runs them:
#   libcxx   clang with libc++ instead of libstdc++
#   aarch64  g++ for 64-bit ARM (unsigned char, the phones' CPU), run under qemu-user
#   wasm     em++ (the browser build's compiler and C library), run under node
# A seeded deal, a saved game or a solver answer that differs on one of them fails its tests.
#   Usage: portable-rules.sh [JOBS] [KIND...]     (build trees in build/rules-<kind>)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
shift || true
kinds=("$@")
[[ ${#kinds[@]} -gt 0 ]] || kinds=(libcxx aarch64 wasm)
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# What the browser has not got, so its tests cannot run there: other processes (fork), a limit
# on a file's size (the tests' full disk), files planted by other programs (links, pipes), a
# second program holding the settings file's lock (it needs a thread), the WAL journal (no
# shared memory), threads (the solver's worker), and stderr as a file the test can swap.
wasm_filter="-SavedGameFileTest.AnInterruptedSaveKeepsThePreviousRunningGame"
wasm_filter+=":FileSystem.AWriteCutOffHalfwayKeepsTheOldFileWhole:PlantedFiles.*"
wasm_filter+=":SqliteSettingsStore.EverySetIsCommittedAtOnceInAWalJournal"
wasm_filter+=":SqliteSettingsStore.ASetDuringAForeignWriteLockIsStoredOnceTheLockIsFree"
wasm_filter+=":WinnabilityCheckerTest.TheWorkerAnswersTheNewestQuestionAndTagsEveryAnswer"
wasm_filter+=":LogTest.DebugLinesReachStderrOnlyWhenVerbose"
wasm_filter+=":FileSystem.TwoProgramsWritingOneFileAtOnceNeverShareATemporary"
wasm_filter+=":SavedGameRecovery.ASaveThatCannotBeWrittenRaisesTheAlarmAndKeepsTheOldFile"
wasm_filter+=":SqliteSettingsStore.AStoreThatCannotBeWrittenNowIsNeverKeptAsideAndLosesNoStatistic"

fail() { tail -30 "$log"; echo "portable-rules: configuring the $kind build failed" >&2; exit 1; }
sqlite_source() { echo "$(bash "$root/scripts/web-libs.sh" "$jobs")/src"; }

for kind in "${kinds[@]}"; do
  build=$root/build/rules-$kind
  mkdir -p "$build"
  log=$build/configure.log
  echo "== rules tests, $kind ($build)"
  case $kind in
    libcxx)
      CC=clang CXX=clang++ CXXFLAGS=-stdlib=libc++ LDFLAGS=-stdlib=libc++ \
        cmake -S "$root/cmake/rules" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Debug >"$log" 2>&1 || fail
      run=("$build/test_rules")
      ;;
    aarch64)
      cmake -S "$root/cmake/rules" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/rules/aarch64-linux-gnu.cmake" \
        -DPYRAMID_SQLITE_SOURCE="$(sqlite_source)" >"$log" 2>&1 || fail
      run=(qemu-aarch64 "$build/test_rules")
      ;;
    wasm)
      emcmake cmake -S "$root/cmake/rules" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DPYRAMID_SQLITE_SOURCE="$(sqlite_source)" >"$log" 2>&1 || fail
      run=(node --no-experimental-fetch "$build/test_rules.js" "--gtest_filter=$wasm_filter")
      ;;
    *)
      echo "portable-rules: unknown kind '$kind'" >&2
      exit 2
      ;;
  esac
  cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1 || { tail -40 "$build/build.log"; exit 1; }
  (cd "$build" && "${run[@]}" --gtest_brief=1) >"$build/test.log" 2>&1 || { tail -60 "$build/test.log"; exit 1; }
  grep -E '^\[  (PASSED|SKIPPED) ' "$build/test.log"
done
