#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $MPG_FUZZ_DIR)
# and runs each for $MPG_FUZZ_SECONDS seconds (default 60), $MPG_FUZZ_JOBS at a
# time (default: one per core), from seed corpora made from assets/. Inputs
# that crash are kept in build-fuzz/crashes/TARGET/; the run fails if any did.
# Names of targets as arguments run only those (plist particles skeleton
# picture script settings session).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/.."
dir="${MPG_FUZZ_DIR:-build-fuzz}"
seconds="${MPG_FUZZ_SECONDS:-60}"
jobs="${MPG_FUZZ_JOBS:-$(nproc)}"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(plist particles skeleton picture script settings session)

# A light optimisation level: a fifth less to compile, for a few runs a second fewer.
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMPG_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

rm -rf "$dir/corpus"
python3 fuzz/make_corpora.py "$dir/corpus"

run_one() {
  local t="$1"
  # A session input plays up to 900 frames and waits for the pictures it asked for.
  local timeout=10
  [ "$t" = session ] && timeout=60
  mkdir -p "$dir/crashes/$t" "$dir/found/$t"
  # New inputs go to found/ so the seed corpus stays what assets/ gives.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout="$timeout" -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$dir/crashes/$t/" "$dir/found/$t" "$dir/corpus/$t" \
      >"$dir/$t.log" 2>&1
}

failed=()
running=0
pids=()
names=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  names+=("$t")
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed+=("${names[$i]}")
done

for t in "${targets[@]}"; do
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$t.log" | grep -o '[0-9]*$' || echo '?')"
  echo "fuzz $t: $execs runs in ${seconds} s"
done
if [ ${#failed[@]} -gt 0 ]; then
  for t in "${failed[@]}"; do
    echo "fuzz $t FAILED; the input is in $dir/crashes/$t/, the log in $dir/$t.log:"
    grep -m 5 -E 'ERROR|SUMMARY|runtime error' "$dir/$t.log" || tail -20 "$dir/$t.log"
  done
  exit 1
fi
