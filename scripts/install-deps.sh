#!/usr/bin/env bash
# Installs the Debian packages the tool chain needs to build and to test.
# Idempotent: packages that are already installed are left alone.
set -euo pipefail

packages=(
  cmake g++ make
  libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev
  sdcc                       # sdas6808: independent assembler used as test oracle
  libcapstone-dev capstone-tool  # independent disassembler used as test oracle
  tmux                       # drives the interactive disassembler in its end-to-end test
  time                       # peak memory in bench/robustness/resource_bounds.sh
  clang libclang-rt-14-dev   # fuzzing and sanitizer builds
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installiere: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
