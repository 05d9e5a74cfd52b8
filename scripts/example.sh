#!/usr/bin/env bash
# Installs what is missing, builds the tool chain and compiles the shipped
# example program examples/BLINK.BAS to examples/BLINK.dat.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/examples"
"$root/build/compiler/velco" BLINK.BAS
echo
head -c 400 BLINK.dat
echo
