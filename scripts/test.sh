#!/usr/bin/env bash
# Installs what is missing, builds the tool chain with its tests and runs them
# all; then builds them again with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, the preset "sanitize" in build-sanitize/), runs them there too, and runs
# every fuzz target of that build for FUZZ_SECONDS (default 60) each. Any failing
# test or fuzz finding fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh"

"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

cd "$root"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

"$root/scripts/fuzz.sh" "$root/build-sanitize"
