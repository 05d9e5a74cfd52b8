#!/usr/bin/env bash
# Rewrites the expected outputs of the golden tests (tests/compiler/golden/
# NAME.out and NAME.dat) with what the compiler now gives. Run it only after a
# change that is meant to alter an output, and review every rewritten file
# (git diff) before committing: the test run itself never writes them.
# Usage: scripts/update-golden.sh [build directory]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target velco_update_golden -j"$(nproc)"
"$build/tests/compiler/velco_update_golden" "$root/tests/compiler/golden"
git -C "$root" status --short -- tests/compiler/golden
