#!/usr/bin/env bash
# Runs the checks of .clang-tidy over the sources of the programs (compiler/,
# disassembler/, lsp/, common/, with the headers they include) and fails on
# any finding. Uses the compile commands of a build (CMake writes them).
# Usage: scripts/tidy.sh [build directory] [file...]   (TIDY_JOBS: at a time, default all cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-"$root/build"}" && pwd)
shift || true
[ -f "$build/compile_commands.json" ] || { echo "tidy: no compile_commands.json in $build (configure first)" >&2; exit 1; }
command -v run-clang-tidy >/dev/null || { echo "tidy: run-clang-tidy missing (scripts/install-deps.sh)" >&2; exit 1; }
if [ $# -gt 0 ]; then
  files=("$@")
else
  files=("$root/(compiler|disassembler|lsp|common)/.*\\.cpp$")
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# A GCC build's commands carry GCC's own warning options; clang-tidy's clang
# is told to pass over the ones it does not know.
status=0
run-clang-tidy -p "$build" -j "${TIDY_JOBS:-$(nproc)}" -quiet -extra-arg=-Wno-unknown-warning-option "${files[@]}" >"$log" 2>&1 ||
  status=$?
findings=$(grep -cE '(warning|error): ' "$log" || true)
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
  grep -E -A3 '(warning|error): ' "$log" || cat "$log"
  echo "tidy: $findings findings"
  exit 1
fi
echo "tidy: no findings"
