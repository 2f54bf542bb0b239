#!/usr/bin/env bash
# Fresh machine to a fuzzing run: installs the packages, builds the libFuzzer targets and their
# seed corpus in the sanitizer build (the 'asan' preset: clang, AddressSanitizer, UBSan; the build
# of `tools/test.sh asan`), and runs the targets. Exits non-zero when a target finds a fault,
# naming the input that shows it.
#
# Usage:
#   tools/fuzz.sh                          the gate: a fixed number of inputs per target
#   tools/fuzz.sh --time SECONDS [--workers N]
#                                          the long form: each target for SECONDS on N workers
#   tools/fuzz.sh --merge [TARGET]         folds the long form's corpus into fuzz/corpus/TARGET
#   --target NAME (repeatable, before or after the above) runs only the targets named.
#
# The gate runs each target for a fixed number of inputs (not a time) from the random seed
# FUZZ_SEED (1 unless set), from a fresh output corpus, reading its inputs in one sorted order:
# the same code explores the same inputs on any machine under any load. The long form explores
# anew (a random seed unless FUZZ_SEED is set), keeps going after a finding and lists every input
# that shows one; its corpus stays in build/asan/fuzz/corpus/TARGET for the next long run.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(load_record_fuzzer round_trip_fuzzer model_file_fuzzer control_sequence_a_fuzzer control_sequence_b_fuzzer)
# Inputs each target runs in the gate, chosen so that the gate takes about a minute on two cores.
declare -A gate_runs=([load_record_fuzzer]=60000 [round_trip_fuzzer]=60000 [model_file_fuzzer]=8000
  [control_sequence_a_fuzzer]=160 [control_sequence_b_fuzzer]=160)
out=build/asan/fuzz

mode=gate
seconds=0
workers=4
merge_target=model_file_fuzzer
chosen=()
while [ $# -gt 0 ]; do
  case $1 in
    --time) mode=long; seconds=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    --merge) mode=merge; [ $# -gt 1 ] && [ "${2#--}" = "$2" ] && merge_target=$2 && shift; shift ;;
    --target) chosen+=("$2"); shift 2 ;;
    *) echo "usage: tools/fuzz.sh [--time SECONDS [--workers N] | --merge [TARGET]] [--target NAME]..." >&2; exit 2 ;;
  esac
done
if [ ${#chosen[@]} -gt 0 ]; then
  for target in "${chosen[@]}"; do
    [ -n "${gate_runs[$target]:-}" ] || { echo "fuzz: no target $target" >&2; exit 2; }
  done
  targets=("${chosen[@]}")
fi

tools/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target fuzzers

# intercept_tls_get_addr=0: the runtime's record of thread-local blocks of loaded libraries (the
# GL driver's) can take a block for an older C library's layout and crash the leak checker at
# exit; the blocks stay reachable, and are scanned, through the thread's own table.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The software rasteriser draws on the fuzzing thread alone, so no other thread runs while an
# input does.
export LP_NUM_THREADS=0
# The driver's shader cache on disk differs between a fresh machine and a used one.
export MESA_SHADER_CACHE_DISABLE=true

# The folders a target starts from: the seeds the build wrote, the regression inputs, the sample
# models and the corpus the project kept from long runs.
starting_folders() {
  local folder folders=(fuzz/regressions fuzz/model_regressions models)
  # The control's sequence targets start from sequences of host calls alone.
  case $1 in
    control_sequence_*) echo "$out/sequence_seeds"; folders=(fuzz/control_regressions) ;;
    *) echo "$out/seeds" ;;
  esac
  for folder in "${folders[@]}" "fuzz/corpus/$1"; do
    [ -d "$folder" ] && echo "$folder"
  done
}

# Their files, one list in one byte order: libFuzzer runs its starting inputs in the order it is
# given them, and a folder lists its files in an order of its file system's own.
starting_inputs() {
  local folders
  mapfile -t folders < <(starting_folders "$1")
  find "${folders[@]}" -type f ! -name '*.md' | LC_ALL=C sort | paste -sd,
}

# Each input has a time and a memory limit: a hang or an exhaustion is a finding like a crash.
# Opening a model file (load, update, first draw) is bounded more tightly than a record's load; a
# sequence of host calls may make several views, each a GL context of its own, and is bounded
# more loosely, without a report of a slow input short of the limit (a file in the findings).
limits_for() {
  case $1 in
    model_file_fuzzer) echo "-timeout=10 -rss_limit_mb=2048" ;;
    control_sequence_*) echo "-timeout=120 -report_slow_units=120 -rss_limit_mb=2048" ;;
    *) echo "-timeout=30 -rss_limit_mb=2048" ;;
  esac
}

# Where the system lays out a process's memory at random, coverage and libFuzzer's choices can
# follow the addresses (a pointer's hash, a comparison's call site); the gate runs each target
# with one fixed layout where the system allows it.
fixed_layout=(setarch "$(uname -m)" --addr-no-randomize)
if ! "${fixed_layout[@]}" true 2>/dev/null; then
  echo "fuzz: this system refuses a fixed memory layout; the gate's figures may vary between runs" >&2
  fixed_layout=()
fi

# The environment is copied onto the top of a process's stack, so the variables a shell happens to
# have (CI's, a developer's) move every frame; libFuzzer keeps an input for the depth of stack it
# reaches as well, and an input kept or not changes all that follows. The gate runs each target
# in an environment of its own, with arguments relative to the checkout.
gate_environment=(env -i "PATH=/usr/bin:/bin" "ASAN_OPTIONS=$ASAN_OPTIONS" "UBSAN_OPTIONS=$UBSAN_OPTIONS"
  "LP_NUM_THREADS=$LP_NUM_THREADS" "MESA_SHADER_CACHE_DISABLE=$MESA_SHADER_CACHE_DISABLE")

run_gate() {
  local target=$1
  local limits list="$out/gate/$target.inputs"
  read -r -a limits <<<"$(limits_for "$target")"
  rm -rf "$out/gate/$target" "$out/findings/$target"
  mkdir -p "$out/gate/$target" "$out/findings/$target"
  starting_inputs "$target" >"$list"
  # The targets that draw do not let their mutations learn from compared values in the gate. Among
  # those values are heap addresses, and in a process that draws they move from run to run: the
  # font library, loaded afresh for each view's first font, seeds its tables from the clock and the
  # system's entropy, and so allocates and frees in another order each time. libFuzzer keeps the
  # latest compared values in a small table that its mutations draw from, so an address there can
  # decide what a run finds. A sequence target also gets a scratch folder named the same on every
  # run.
  local folder=() learning=()
  case $target in
    model_file_fuzzer) learning=(-use_cmp=0) ;;
    control_sequence_*)
      folder=("CONTROL_SEQUENCE_FOLDER=$out/scratch/$target")
      learning=(-use_cmp=0)
      ;;
  esac
  # -reload=0: the output corpus is read back on a clock otherwise.
  "${gate_environment[@]}" "${folder[@]}" "${fixed_layout[@]}" "$out/$target" -runs="${gate_runs[$target]}" -seed="${FUZZ_SEED:-1}" -reload=0 -max_len=4096 \
    "${limits[@]}" "${learning[@]}" -print_final_stats=1 -artifact_prefix="$out/findings/$target/" \
    -seed_inputs="@$list" "$out/gate/$target" >"$out/$target.log" 2>&1
}

run_long() {
  local target=$1
  local seed=() limits folders
  [ -n "${FUZZ_SEED:-}" ] && seed=(-seed="$FUZZ_SEED")
  read -r -a limits <<<"$(limits_for "$target")"
  mapfile -t folders < <(starting_folders "$target")
  rm -rf "$out/findings/$target"
  mkdir -p "$out/corpus/$target" "$out/findings/$target"
  # Each worker is a process of its own; a finding is kept and the run goes on.
  "$out/$target" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -max_len=4096 "${limits[@]}" "${seed[@]}" \
    -artifact_prefix="$out/findings/$target/" "$out/corpus/$target" "${folders[@]}" \
    >"$out/$target.log" 2>&1
}

# The smallest set of the long form's inputs that reaches all they reach, with what the project
# kept before; an input larger than the gate reads is left out.
merge_corpus() {
  local target=$1 kept="fuzz/corpus/$1"
  local merged="$out/merged/$target"
  rm -rf "$merged"
  mkdir -p "$merged" "$kept"
  "$out/$target" -merge=1 -max_len=4096 "$merged" "$kept" "$out/corpus/$target" >"$out/merge.log" 2>&1
  rm -rf "$kept"
  mv "$merged" "$kept"
  echo "$kept: $(find "$kept" -type f | wc -l) inputs, $(du -sh "$kept" | cut -f1)"
}

# The gate's figures that do not depend on the machine: inputs run, inputs added, coverage.
summary() {
  local log=$1
  local runs new done_line
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  new=$(sed -n 's/^stat::new_units_added: *//p' "$log")
  done_line=$(grep -m 1 -P '\tDONE ' "$log" | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' || true)
  echo "${runs:-?} inputs, ${new:-?} new, ${done_line:-no coverage line}"
}

report_finding() {
  local target=$1 log=$out/$1.log
  echo "$target: FINDING (full report: $log)"
  # The fault and the first frames of its stack.
  grep -m 1 -A 14 -E "ERROR:|runtime error|round trip:|refused|mesh:|vertex:|sequence:|terminate called" "$log" |
    grep -E "ERROR:|runtime error|round trip:|refused|mesh:|vertex:|sequence:|  after:|    [a-zA-Z]|terminate called| #[0-9]+ .* in " | head -n 12 || true
  find "$out/findings/$target" -type f | sed 's/^/  input: /'
}

if [ "$mode" = merge ]; then
  merge_corpus "$merge_target"
  exit 0
fi

pids=()
for target in "${targets[@]}"; do
  if [ "$mode" = gate ]; then run_gate "$target" & else run_long "$target" & fi
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}" && [ -z "$(find "$out/findings/$target" -type f)" ]; then
    if [ "$mode" = gate ]; then
      echo "$target: $(summary "$out/$target.log"), no finding"
    else
      echo "$target: ${seconds} s on $workers workers, no finding"
    fi
  else
    status=1
    report_finding "$target"
  fi
done
exit $status
