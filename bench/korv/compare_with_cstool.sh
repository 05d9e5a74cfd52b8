#!/usr/bin/env bash
# Sets korv's time for the listing of all 64 KB beside cstool (Capstone's
# command line disassembler, mode m6808) disassembling the same bytes.
# Usage: bench/korv/compare_with_cstool.sh [build directory]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build"}
bench="$build/bench/korv/korv_listing_benchmark"
runs=${RUNS:-10}
cmake --build "$build" --target korv_listing_benchmark >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --sample="$work/sample.bin"
# One command line argument holds at most 128 KB: cstool gets the bytes as
# hexadecimal text in two halves of 32 KB.
head -c 32768 "$work/sample.bin" | od -An -v -tx1 | tr -d ' \n' >"$work/first.hex"
tail -c 32768 "$work/sample.bin" | od -An -v -tx1 | tr -d ' \n' >"$work/second.hex"

best_ns=""
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  cstool -s m6808 "$(cat "$work/first.hex")" 0 >/dev/null
  cstool -s m6808 "$(cat "$work/second.hex")" 8000 >/dev/null
  elapsed=$(( $(date +%s%N) - start ))
  if [ -z "$best_ns" ] || [ "$elapsed" -lt "$best_ns" ]; then best_ns=$elapsed; fi
done

"$bench" --benchmark_format=csv --benchmark_min_time=0.5 >"$work/bench.csv" 2>/dev/null
# The real time of one benchmark, in the unit the benchmark reports.
real_time() { awk -F, -v name="\"$1\"" '$1 == name { print $3 }' "$work/bench.csv"; }
korv_ms=$(real_time WriteWholeListing)
file_ms=$(real_time WriteWholeListingToFile)
capstone_ms=$(real_time CapstoneWholeListing)
cstool_ms=$(awk -v ns="$best_ns" 'BEGIN { print ns / 1e6 }')

printf 'korv listing of 64 KB (in memory)        %8.2f ms\n' "$korv_ms"
printf 'korv listing of 64 KB (to a file)        %8.2f ms\n' "$file_ms"
printf 'Capstone library, same bytes, as text    %8.2f ms\n' "$capstone_ms"
printf 'cstool program, same bytes (best of %s)  %8.2f ms\n' "$runs" "$cstool_ms"
awk -v c="$cstool_ms" -v f="$file_ms" -v l="$capstone_ms" -v k="$korv_ms" \
  'BEGIN { printf "cstool / korv (file):     %.1f\n", c / f; printf "Capstone lib / korv:      %.1f\n", l / k }'
