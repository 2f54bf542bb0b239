#!/usr/bin/env bash
# Fresh machine to a bounded fuzzing run: installs the packages, builds the libFuzzer targets
# and their seed corpus in the sanitizer build (the 'asan' preset: clang, AddressSanitizer,
# UBSan; the build of `tools/test.sh asan`), and runs the targets side by side for
# the same time each, from the seeds, the regression inputs and the corpus of earlier runs.
# Exits non-zero when a target finds a fault, naming the input that shows it.
# Usage: tools/fuzz.sh [seconds per target]   (default 60)
# FUZZ_SEED=n fixes libFuzzer's random seed, so a run explores the same inputs in the same order
# and a gate built on it passes or fails the same way each time; unset, each run explores anew.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(load_record_fuzzer round_trip_fuzzer model_file_fuzzer)
tools/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target fuzzers

out=build/asan/fuzz
inputs=("$out/seeds")
[ -d fuzz/regressions ] && inputs+=(fuzz/regressions)
[ -d fuzz/model_regressions ] && inputs+=(fuzz/model_regressions)
[ -d models ] && inputs+=(models)
# intercept_tls_get_addr=0: the runtime's record of thread-local blocks of loaded libraries (the
# GL driver's) can take a block for an older C library's layout and crash the leak checker at
# exit; the blocks stay reachable, and are scanned, through the thread's own table.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The first folder receives the inputs that reach new code; the others are only read.
# Each input has a time and a memory limit: a hang or an exhaustion is a finding like a crash.
# Opening a model file (load, update, first draw) is bounded more tightly than a record's load.
limits_for() {
  case $1 in
    model_file_fuzzer) echo "-timeout=10 -rss_limit_mb=2048" ;;
    *) echo "-timeout=30 -rss_limit_mb=2048" ;;
  esac
}

run() {
  local target=$1
  local seed=()
  [ -n "${FUZZ_SEED:-}" ] && seed=(-seed="$FUZZ_SEED")
  local limits
  read -r -a limits <<<"$(limits_for "$target")"
  mkdir -p "$out/corpus/$target" "$out/findings/$target"
  "$out/$target" -max_total_time="$seconds" -max_len=4096 "${limits[@]}" \
    -print_final_stats=1 "${seed[@]}" -artifact_prefix="$out/findings/$target/" \
    "$out/corpus/$target" "${inputs[@]}" >"$out/$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log=$out/$target.log
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} inputs in ${seconds} s, no finding"
  else
    status=1
    echo "$target: FINDING (full report: $log)"
    # The fault and the first frames of its stack.
    grep -m 1 -A 14 -E "ERROR:|runtime error|round trip:|refused|mesh:|vertex:|terminate called" "$log" |
      grep -E "ERROR:|runtime error|round trip:|refused|mesh:|vertex:|terminate called| #[0-9]+ .* in " | head -n 8 || true
    sed -n 's/.*Test unit written to /  input: /p' "$log" | sort -u
  fi
done
exit $status
