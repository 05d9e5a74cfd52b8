#!/usr/bin/env bash
# Installs what is missing, builds the compiler (and nothing else) and compiles
# the shipped example program examples/BLINK.BAS to examples/BLINK.dat.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target velco -j"$(nproc)"
cd "$root/examples"
"$root/build/compiler/velco" BLINK.BAS
echo
head -c 400 BLINK.dat
echo
