#!/usr/bin/env bash
# Runs the fuzz targets of a build made with VELTRIX_FUZZ=ON, one after the
# other, on the seeds made by fuzz/make_seeds.sh and the corpus that earlier
# runs in the same build left.
#
# Time: FUZZ_SECONDS (default 240) is the budget of the whole run, shared out
# evenly: with N targets each runs FUZZ_SECONDS / N seconds (at least
# FUZZ_MIN_SECONDS, default 10), so that new targets do not lengthen the CI
# run. To fuzz one target longer, name it: FUZZ_SECONDS=3600 scripts/fuzz.sh
# build-sanitize velco_run_fuzzer.
#
# Targets: every fuzz/**/NAME_fuzzer.cpp is the source of the target NAME_fuzzer;
# its dictionary is the one named below, else fuzz/NAME_fuzzer.dict or
# fuzz/NAME.dict if there is one.
#
# A crash, a broken promise, an input that runs longer than 10 s or one that
# needs more than 2 GB fails the run; libFuzzer then keeps the input under
# BUILD/fuzz/artifacts/TARGET/ and its log is shown.
# Usage: scripts/fuzz.sh [build directory [target...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-sanitize"}
shift || true
[ -d "$build" ] || { echo "fuzz: no build directory $build"; exit 1; }
build=$(cd "$build" && pwd)
budget=${FUZZ_SECONDS:-240}
minimum=${FUZZ_MIN_SECONDS:-10}
work="$build/fuzz"

declare -A dictionary=(
  [velco_run_fuzzer]="$root/fuzz/velco.dict"
  [data_files_fuzzer]="$root/fuzz/velco.dict"
)

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(find "$root/fuzz" -name '*_fuzzer.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets under $root/fuzz"; exit 1; }
seconds=$((budget / ${#targets[@]}))
[ "$seconds" -ge "$minimum" ] || seconds=$minimum
echo "fuzz: ${#targets[@]} targets, ${seconds} s each (FUZZ_SECONDS=$budget in all)"

rm -rf "$work/seeds"
"$root/fuzz/make_seeds.sh" "$work/seeds"

failed=()
for target in "${targets[@]}"; do
  program=$(find "$work" -name "$target" -type f -executable -print -quit 2>/dev/null || true)
  if [ -z "$program" ]; then
    echo "fuzz $target: not in $build (build with clang and -DVELTRIX_FUZZ=ON)"
    failed+=("$target")
    continue
  fi
  dict=${dictionary[$target]:-}
  for candidate in "$root/fuzz/$target.dict" "$root/fuzz/${target%_fuzzer}.dict"; do
    [ -n "$dict" ] || [ ! -f "$candidate" ] || dict=$candidate
  done
  mkdir -p "$work/corpus/$target" "$work/artifacts/$target" "$work/seeds/$target"
  log="$work/artifacts/$target/last-run.log"
  status=0
  # Run from the artifact directory, so that nothing else gets written
  # wherever this script was started.
  (cd "$work/artifacts/$target" &&
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      ${dict:+-dict="$dict"} -artifact_prefix="$work/artifacts/$target/" \
      "$work/corpus/$target" "$work/seeds/$target") >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(find "$work/corpus/$target" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $target: ${runs:-0} inputs in ${seconds} s, corpus $corpus, no findings"
  else
    echo "fuzz $target: FINDING (status $status) after ${runs:-?} inputs; log $log"
    grep -v '^#\|^INFO\|^MS:\|^base unit' "$log" | tail -40 || true
    failed+=("$target")
  fi
done

[ ${#failed[@]} -eq 0 ] || { echo "fuzz: findings in ${failed[*]}"; exit 1; }
