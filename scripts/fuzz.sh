#!/usr/bin/env bash
# Runs the fuzz targets of a build made with VELTRIX_FUZZ=ON on the seeds made
# by fuzz/make_seeds.sh and the corpus that earlier runs in the same build left,
# as many at a time as there are cores (FUZZ_JOBS).
#
# Time: FUZZ_SECONDS (default 240) is the fuzzing time of all targets
# together, shared out evenly: with N targets each runs FUZZ_SECONDS / N
# seconds (at least FUZZ_MIN_SECONDS, default 10), so that new targets do not
# lengthen the CI run; on two cores the run takes half of it. To fuzz one target longer, name it: FUZZ_SECONDS=3600 scripts/fuzz.sh
# build-sanitize velco_run_fuzzer.
#
# Targets: every fuzz/**/NAME_fuzzer.cpp is the source of the target NAME_fuzzer;
# its dictionary is the one named below, else fuzz/NAME_fuzzer.dict or
# fuzz/NAME.dict if there is one.
#
# A crash, a broken promise, an input that runs longer than 10 s or one that
# needs more than 2 GB fails the run; libFuzzer then keeps the input under
# BUILD/fuzz/artifacts/TARGET/ and its log is shown. So does a target that
# ended without fault but ran fewer than FUZZ_MIN_INPUTS inputs (default
# 1000), or whose log gives no count: it did not really fuzz.
# Usage: scripts/fuzz.sh [build directory [target...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-sanitize"}
shift || true
[ -d "$build" ] || { echo "fuzz: no build directory $build"; exit 1; }
build=$(cd "$build" && pwd)
budget=${FUZZ_SECONDS:-240}
minimum=${FUZZ_MIN_SECONDS:-10}
minimum_inputs=${FUZZ_MIN_INPUTS:-1000}
parallel=${FUZZ_JOBS:-$(nproc)}
work="$build/fuzz"

declare -A dictionary=(
  [velco_run_fuzzer]="$root/fuzz/velco.dict"
  [data_files_fuzzer]="$root/fuzz/velco.dict"
  [velco_reformat_fuzzer]="$root/fuzz/velco.dict"
)

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(find "$root/fuzz" -name '*_fuzzer.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets under $root/fuzz"; exit 1; }
seconds=$((budget / ${#targets[@]}))
[ "$seconds" -ge "$minimum" ] || seconds=$minimum
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $parallel at a time (FUZZ_SECONDS=$budget in all)"

rm -rf "$work/seeds"
"$root/fuzz/make_seeds.sh" "$work/seeds"

# One target: runs it and leaves its outcome in RESULT (ok or finding, then
# the line to print).
run_target() {
  local target=$1 program dict candidate log status=0 runs corpus
  local result="$work/results/$target"
  program=$(find "$work" -name "$target" -type f -executable -print -quit 2>/dev/null || true)
  if [ -z "$program" ]; then
    printf 'finding\nfuzz %s: not in %s (build with clang and -DVELTRIX_FUZZ=ON)\n' "$target" "$build" >"$result"
    return 0
  fi
  dict=${dictionary[$target]:-}
  for candidate in "$root/fuzz/$target.dict" "$root/fuzz/${target%_fuzzer}.dict"; do
    [ -n "$dict" ] || [ ! -f "$candidate" ] || dict=$candidate
  done
  mkdir -p "$work/corpus/$target" "$work/artifacts/$target" "$work/seeds/$target"
  log="$work/artifacts/$target/last-run.log"
  # Run from the artifact directory, so that nothing else gets written
  # wherever this script was started.
  (cd "$work/artifacts/$target" &&
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      ${dict:+-dict="$dict"} -artifact_prefix="$work/artifacts/$target/" \
      "$work/corpus/$target" "$work/seeds/$target") >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(find "$work/corpus/$target" -type f | wc -l)
  if [ "$status" -eq 0 ] && [ "${runs:-0}" -lt "$minimum_inputs" ]; then
    { printf 'finding\nfuzz %s: only %s inputs in %s s, fewer than %s (FUZZ_MIN_INPUTS); log %s\n' \
        "$target" "${runs:-0}" "$seconds" "$minimum_inputs" "$log"
      tail -20 "$log" || true; } >"$result"
  elif [ "$status" -eq 0 ]; then
    printf 'ok\nfuzz %s: %s inputs in %s s, corpus %s, no findings\n' "$target" "${runs:-0}" "$seconds" "$corpus" >"$result"
  else
    { printf 'finding\nfuzz %s: FINDING (status %s) after %s inputs; log %s\n' "$target" "$status" "${runs:-?}" "$log"
      grep -v '^#\|^INFO\|^MS:\|^base unit' "$log" | tail -40 || true; } >"$result"
  fi
}

rm -rf "$work/results"
mkdir -p "$work/results"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  tail -n +2 "$work/results/$target"
  [ "$(head -1 "$work/results/$target")" = ok ] || failed+=("$target")
done

[ ${#failed[@]} -eq 0 ] || { echo "fuzz: findings in ${failed[*]}"; exit 1; }
