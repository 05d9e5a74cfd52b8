#!/usr/bin/env bash
# scripts/fuzz.sh judged on stand-in targets that end at once without fault
# after the number of inputs they are told to report: a target that ran too
# few inputs fails the run, one that ran enough passes it, and one whose log
# gives no count fails it.
# Usage: fuzz_script_check.sh SOURCE_DIRECTORY WORK_DIRECTORY
set -euo pipefail
root=$1
work=$2
rm -rf "$work"
mkdir -p "$work/build/fuzz"
stand_in() {  # NAME LINE: a target that prints LINE as its final statistics
  printf '#!/bin/sh\necho "%s"\nexit 0\n' "$2" >"$work/build/fuzz/$1"
  chmod +x "$work/build/fuzz/$1"
}
stand_in few_fuzzer 'stat::number_of_executed_units: 5'
stand_in many_fuzzer 'stat::number_of_executed_units: 5000'
stand_in silent_fuzzer 'INFO: nothing'

run() {  # TARGET: the script's status on that target alone
  FUZZ_SECONDS=1 FUZZ_MIN_SECONDS=1 FUZZ_JOBS=1 "$root/scripts/fuzz.sh" "$work/build" "$1" >"$work/$1.out" 2>&1
}
failures=0
expect() {  # WANTED_STATUS TARGET TEXT
  local status=0
  run "$2" || status=$?
  if [ "$status" -ne "$1" ] || ! grep -q -- "$3" "$work/$2.out"; then
    echo "fuzz.sh on $2: status $status, wanted $1 and '$3' in:"
    cat "$work/$2.out"
    failures=$((failures + 1))
  fi
}
expect 1 few_fuzzer 'fuzz few_fuzzer: only 5 inputs in 1 s, fewer than 1000'
expect 0 many_fuzzer 'fuzz many_fuzzer: 5000 inputs in 1 s'
expect 1 silent_fuzzer 'fuzz silent_fuzzer: only 0 inputs'
[ "$failures" -eq 0 ]
