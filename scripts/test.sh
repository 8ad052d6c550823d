#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build with warnings as
# errors, the tests that run threads under the thread sanitizer (MPG_SKIP_TSAN=1
# skips them), then the whole suite again under the address and undefined-behaviour
# sanitizers (set MPG_SKIP_SANITIZE=1 to skip that pass), the monkey
# (20,000 events of random play) under the same sanitizers with leak checking
# beside the fuzz targets, each for 30 s (MPG_SKIP_FUZZ=1 skips them;
# MPG_FUZZ_SECONDS sets how long), then the browser build and its tests in headless chromium
# (MPG_SKIP_WEB=1 skips them).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/.."
"$here/setup.sh"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs="$(nproc)"
# One compile more than there are cores keeps them busy while another job links
# or reads its files; ctest still runs one test a core.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$((jobs + 1))}"
# The monkey's seed; another one plays a different 20,000 events.
monkey_seed="${MPG_MONKEY_SEED:-20261224}"
# Each pass says when it ended, counted from the start, so a slow machine shows where its time goes.
passed() { echo "test.sh: $1 done, $((SECONDS / 60)) min $((SECONDS % 60)) s in"; }

# Line tables only: the optimiser's work is the shipped build's, and full debug
# information would double the compile (the suite reads no variable from it).
MPG_BUILD_DIR=build "$here/build.sh" -DMPG_WERROR=ON -DMPG_SANITIZE=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)
passed "build and tests"

if [ "${MPG_SKIP_TSAN:-0}" != "1" ]; then
  # Only the tests that run threads, in a debug build so the game-thread checks are on too.
  tsan=(-DMPG_WERROR=ON -DMPG_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
        -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
        -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread)
  MPG_BUILD_DIR=build-tsan MPG_BUILD_TARGET="moonpetal_thread_tests jni_bridge_tests" "$here/build.sh" "${tsan[@]}"
  threads='MixerAudioTest.*:GameThread*:GlRenderTest.*'
  # Without address randomisation: kernels that randomise more bits than the
  # sanitizer's memory layout allows would stop it before the first test.
  norandom=(setarch "$(uname -m)" -R)
  # The thread tests' program holds a few of the suite's files: a test the filter
  # picks from the whole suite must be in it too, or it would go unchecked here.
  list_tests() {
    "${norandom[@]}" "$1" --gtest_list_tests --gtest_filter="$threads" | sed 's/  *#.*//' |
      awk '/^[^ ]/ { suite = $1; next } { print suite $1 }' | sort
  }
  wanted="$(list_tests build/moonpetal_tests)"
  missing="$(comm -23 <(echo "$wanted") <(list_tests build-tsan/moonpetal_thread_tests))"
  if [ -z "$wanted" ] || [ -n "$missing" ]; then
    echo "thread sanitizer: tests missing from moonpetal_thread_tests (add their files to THREAD_TEST_SOURCES in CMakeLists.txt):"
    echo "$missing"
    exit 1
  fi
  # Sound decodes, picture decodes and uploads, work handed to the game thread
  # (from plain threads and through the JNI bridge), and the game-thread checks.
  export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp halt_on_error=1 second_deadlock_stack=1"
  echo "thread sanitizer: sound and picture decodes, the game-thread queue"
  "${norandom[@]}" build-tsan/moonpetal_thread_tests --gtest_brief=1 --gtest_filter="$threads"
  "${norandom[@]}" build-tsan/tests/jni/jni_bridge_tests --gtest_brief=1 --gtest_filter='NativeEntriesTest.*'
  unset TSAN_OPTIONS
  passed "thread sanitizer"
fi

fuzz_jobs="$jobs"
monkey=
# A pass that fails does not leave the monkey playing on.
trap '[ -z "$monkey" ] || kill "$monkey" 2>/dev/null || true' EXIT
if [ "${MPG_SKIP_SANITIZE:-0}" != "1" ]; then
  # A light optimisation level keeps the sanitized build quick to compile and run;
  # the tests' own code goes unoptimised: the sanitizers see every access in it,
  # and it compiles in about half the time.
  MPG_BUILD_DIR=build-sanitize "$here/build.sh" -DMPG_WERROR=ON -DMPG_SANITIZE=ON -DMPG_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DMPG_TEST_COMPILE_OPTIONS=-O0
  # The Java VM does not run under the address sanitizer; its bridge is covered by the first two passes.
  (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" --timeout 900)
  passed "address and undefined-behaviour sanitizers"
  # The monkey draws nothing, so no GL driver stands between it and the leak checker.
  # It plays on one core, beside the fuzzers on the others (it is waited for after them).
  echo "monkey: 20000 events, seed $monkey_seed, sanitized with leak checking"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    build-sanitize/platform/moonpetal-glow --headless --monkey 20000 --seed "$monkey_seed" 2>build-sanitize/monkey.log &
  monkey=$!
  fuzz_jobs=$((jobs > 1 ? jobs - 1 : 1))
else
  echo "monkey: 20000 events, seed $monkey_seed"
  build/platform/moonpetal-glow --headless --monkey 20000 --seed "$monkey_seed" 2>build/monkey.log \
    || { tail -40 build/monkey.log; exit 1; }
fi

if [ "${MPG_SKIP_FUZZ:-0}" != "1" ]; then
  MPG_FUZZ_SECONDS="${MPG_FUZZ_SECONDS:-30}" MPG_FUZZ_JOBS="${MPG_FUZZ_JOBS:-$fuzz_jobs}" \
    "$here/fuzz.sh"
  passed "fuzzing"
fi
if [ -n "$monkey" ]; then
  status=0
  wait "$monkey" || status=$?
  monkey=
  [ "$status" = 0 ] || { tail -40 build-sanitize/monkey.log; exit 1; }
  passed "monkey"
fi

if [ "${MPG_SKIP_WEB:-0}" != "1" ]; then
  # The desktop program is the one the browser's screenshot and trace are compared with.
  MPG_DESKTOP_GAME="$PWD/build/platform/moonpetal-glow" "$here/web.sh" --test
  passed "browser build and tests"
fi
