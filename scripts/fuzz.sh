#!/usr/bin/env bash
# Runs every fuzz target of a build made with VELTRIX_FUZZ=ON for a bounded
# time each (FUZZ_SECONDS, default 60), on the seeds made by
# fuzz/make_seeds.sh and the corpus that earlier runs in the same build left.
# A crash, a broken promise, an input that runs longer than 10 s or one that
# needs more than 2 GB fails the run; libFuzzer then keeps the input under
# BUILD/fuzz/artifacts/TARGET/ and its log is shown.
# Usage: scripts/fuzz.sh [build directory]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-sanitize"}
seconds=${FUZZ_SECONDS:-60}
work="$build/fuzz"

declare -A dictionary=(
  [velco_run_fuzzer]="$root/fuzz/velco.dict"
  [data_files_fuzzer]="$root/fuzz/velco.dict"
  [korv_decoder_fuzzer]="$root/fuzz/korv_decoder.dict"
  [korv_viewer_fuzzer]="$root/fuzz/korv_viewer.dict"
)
targets=(velco_run_fuzzer data_files_fuzzer korv_decoder_fuzzer korv_viewer_fuzzer)

rm -rf "$work/seeds"
"$root/fuzz/make_seeds.sh" "$work/seeds"

failed=()
for target in "${targets[@]}"; do
  program="$work/$target"
  if [ ! -x "$program" ]; then
    echo "fuzz $target: fehlt in $build (mit clang und -DVELTRIX_FUZZ=ON bauen)"
    failed+=("$target")
    continue
  fi
  mkdir -p "$work/corpus/$target" "$work/artifacts/$target"
  log="$work/artifacts/$target/last-run.log"
  status=0
  # Run from the artifact directory, so that nothing else gets written
  # wherever this script was started.
  (cd "$work/artifacts/$target" &&
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -dict="${dictionary[$target]}" -artifact_prefix="$work/artifacts/$target/" \
      "$work/corpus/$target" "$work/seeds/$target") >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(find "$work/corpus/$target" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $target: ${runs:-0} Eingaben in ${seconds} s, Korpus $corpus, ohne Befund"
  else
    echo "fuzz $target: BEFUND (Status $status) nach ${runs:-?} Eingaben; Log $log"
    grep -v '^#\|^INFO\|^MS:\|^base unit' "$log" | tail -40 || true
    failed+=("$target")
  fi
done

[ ${#failed[@]} -eq 0 ] || { echo "fuzz: Befunde in ${failed[*]}"; exit 1; }
