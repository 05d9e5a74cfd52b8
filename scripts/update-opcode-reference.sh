#!/usr/bin/env bash
# Rewrites the opcode reference in docs/language.md (the table between its
# two marks) from the instruction table, compiler/core/code/byte_code.cpp. Run it
# after a change of the table; the test OpcodeReference fails until then.
# Usage: scripts/update-opcode-reference.sh [build directory]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target velco_update_opcode_reference -j"$(nproc)"
"$build/tests/compiler/velco_update_opcode_reference" "$root/docs/language.md"
