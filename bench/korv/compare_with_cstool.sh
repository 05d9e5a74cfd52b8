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

"$bench" --benchmark_format=json --benchmark_min_time=0.5 >"$work/bench.json"
korv_ms=$(python3 -c 'import json,sys; b={x["name"]:x for x in json.load(open(sys.argv[1]))["benchmarks"]}; print(b["WriteWholeListing"]["real_time"])' "$work/bench.json")
file_ms=$(python3 -c 'import json,sys; b={x["name"]:x for x in json.load(open(sys.argv[1]))["benchmarks"]}; print(b["WriteWholeListingToFile"]["real_time"])' "$work/bench.json")
capstone_ms=$(python3 -c 'import json,sys; b={x["name"]:x for x in json.load(open(sys.argv[1]))["benchmarks"]}; print(b["CapstoneWholeListing"]["real_time"])' "$work/bench.json")
cstool_ms=$(python3 -c "print($best_ns / 1e6)")

printf 'korv listing of 64 KB (in memory)        %8.2f ms\n' "$korv_ms"
printf 'korv listing of 64 KB (to a file)        %8.2f ms\n' "$file_ms"
printf 'Capstone library, same bytes, as text    %8.2f ms\n' "$capstone_ms"
printf 'cstool program, same bytes (best of %s)  %8.2f ms\n' "$runs" "$cstool_ms"
python3 -c "print('cstool / korv (file):     %.1f' % ($cstool_ms / $file_ms)); print('Capstone lib / korv:      %.1f' % ($capstone_ms / $korv_ms))"
