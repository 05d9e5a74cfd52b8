#!/usr/bin/env bash
# velco and korv side by side with the tools users would otherwise run, as
# whole processes on equal inputs, one line per goal:
#   - velco on the largest program that fits the image, against wc -l on it;
#   - velco on 10 000 inline-assembler lines, against sdas6808 -o on the same
#     instructions;
#   - velco -l against velco, on the largest program;
#   - korv --list of 64 KB, against cstool -s m6808 on the same bytes (given
#     as two runs of 32 KB: one argument holds at most 128 KB);
#   - korv --list --analyse of the same 64 KB against korv --list;
#   - korv --trace of 1 000 000 instructions of a loop (a line for each, and
#     with --quiet the state line alone), against shc08 running the same
#     program for as many;
#   - the peak memory of each, and the time at a quarter and a half of each
#     input and for an empty one (start-up alone), each as a share of the
#     time for the whole input, paired as well: linear growth shows as
#     shares above start-up in the proportion 1 : 2 : 4.
# Each pair runs the two sides alternately; a ratio is the median over PAIRS
# pairs (31). A benchmark, never a test: nothing fails on a slow machine.
# Usage: bench/compare.sh [build directory]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-"$root/build"}" && pwd)
pairs=${PAIRS:-31}
velco="$build/compiler/velco"
korv="$build/disassembler/korv"
timer="$build/bench/pair_timer"
cmake --build "$build" --target velco korv make_inputs pair_timer >/dev/null
for tool in wc sdas6808 cstool; do
  command -v "$tool" >/dev/null || { echo "$tool fehlt (scripts/install-deps.sh)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_inputs" "$velco" "$work"
cd "$work"
printf '\r\n' >EMPTY.BAS
: >EMPTY.BIN

# The newer parts of the programs, each once it exists in this build.
has_listing=no
printf 'PRINT 1\r\n' >PROBE.BAS
if "$velco" -l PROBE.BAS >/dev/null 2>&1 && [ -f PROBE.lst ]; then has_listing=yes; fi
rm -f PROBE.*
has_list=no
# One instruction (START and END at 0): a whole listing cut off by head
# would end korv by SIGPIPE, which pipefail takes for its absence.
if "$korv" --list BYTES1.BIN 0 0 0 2>/dev/null | grep -q .; then has_list=yes; fi
# The CPU core's loop (the one of bench/korv/cpu_benchmark.cpp): as Intel HEX
# for korv, as shc08's commands for shc08 (it loads a file given to it only
# after its commands have run). shc08 runs the reset sequence on its first
# step.
printf '%s\n' :10E00000450100A610B780F6AB03F7AF01CDE020C5 :10E010003A8026F320EA0000000000000000000023 \
  :0BE02000879EE60148499EE7018681CB :02FFFE00E00021 :00000001FF >CPU.IHX
{
  echo 'set memory rom 0xe000 0x45 0x01 0x00 0xa6 0x10 0xb7 0x80 0xf6 0xab 0x03 0xf7 0xaf 0x01 0xcd 0xe0 0x20'
  echo 'set memory rom 0xe010 0x3a 0x80 0x26 0xf3 0x20 0xea'
  echo 'set memory rom 0xe020 0x87 0x9e 0xe6 0x01 0x48 0x49 0x9e 0xe7 0x01 0x86 0x81'
  echo 'set memory rom 0xfffe 0xe0 0x00'
  printf 'expr sp_limit=0\nreset\nstep\nstep 1000000\nquit\n'
} >cpu.cmd
has_trace=no
if "$korv" --trace 1 --reset CPU.IHX 2>/dev/null | grep -q '^PC='; then has_trace=yes; fi

time_pair() { "$timer" "$pairs" "$@"; }
field() { echo "$1" | cut -d' ' -f"$2"; }
verdict() { # value goal-operator goal
  awk -v v="$1" -v op="$2" -v g="$3" 'BEGIN { ok = op == "<=" ? v <= g : v >= g; print ok ? "met" : "NOT met" }'
}
goal_line() { # text value unit op goal
  printf '%-56s %7.2f%-3s  goal %s %s%s  %s\n' "$1" "$2" "$3" "$4" "$5" "$3" "$(verdict "$2" "$4" "$5")"
}

lines=$(wc -l <PROG4.BAS)
"$velco" PROG4.BAS >report.txt
bytes=$(grep -o '^[0-9]* BASIC-Bytes' report.txt | cut -d' ' -f1)
rm -f PROG4.dat
echo "Inputs: a program of $lines lines that compiles to $bytes BASIC bytes; 10 000 assembler lines; 64 KB of bytes."
echo "Median of $pairs pairs, whole processes, on $(nproc) cores of $(uname -m)."
echo

peak_velco=0 peak_listing=0 peak_korv=0
keep_peak() { # variable kilobytes
  if [ "$2" != "-" ] && [ "$2" -gt "${!1}" ]; then printf -v "$1" '%s' "$2"; fi
}

r=$(time_pair "$velco" PROG4.BAS --vs wc -l PROG4.BAS)
keep_peak peak_velco "$(field "$r" 4)"
goal_line "velco, largest program / wc -l on the same file" "$(field "$r" 1)" "x" "<=" 3
echo "    velco $(field "$r" 2) ms, wc -l $(field "$r" 3) ms"

r=$(time_pair sdas6808 -o asm4.asm --vs "$velco" ASM4.BAS)
keep_peak peak_velco "$(field "$r" 5)"
goal_line "velco faster than sdas6808 -o, 10 000 assembler lines" "$(field "$r" 1)" "x" ">=" 3
echo "    velco $(field "$r" 3) ms, sdas6808 $(field "$r" 2) ms"

if [ $has_listing = yes ]; then
  r=$(time_pair "$velco" -l PROG4.BAS --vs "$velco" PROG4.BAS)
  keep_peak peak_listing "$(field "$r" 4)"
  goal_line "velco -l / velco, largest program" "$(field "$r" 1)" "x" "<=" 2
  echo "    velco -l $(field "$r" 2) ms, velco $(field "$r" 3) ms"
else
  printf '%-56s not available yet\n' "velco -l / velco, largest program"
fi

if [ $has_list = yes ]; then
  r=$(time_pair cstool -s m6808 "$(cat bytes4.first.hex)" 0 + cstool -s m6808 "$(cat bytes4.second.hex)" 8000 \
    --vs "$korv" --list BYTES4.BIN 0)
  keep_peak peak_korv "$(field "$r" 5)"
  goal_line "korv --list faster than cstool -s m6808, 64 KB" "$(field "$r" 1)" "x" ">=" 5
  echo "    korv $(field "$r" 3) ms, cstool $(field "$r" 2) ms (two runs of 32 KB)"
else
  printf '%-56s not available yet\n' "korv --list faster than cstool -s m6808, 64 KB"
fi

if "$korv" --list --analyse BYTES4.BIN 0 0 0 2>/dev/null | grep -q .; then
  r=$(time_pair "$korv" --list --analyse BYTES4.BIN 0 --vs "$korv" --list BYTES4.BIN 0)
  goal_line "korv --list --analyse / korv --list, 64 KB" "$(field "$r" 1)" "x" "<=" 2
  echo "    korv --list --analyse $(field "$r" 2) ms, korv --list $(field "$r" 3) ms"
else
  printf '%-56s not available yet\n' "korv --list --analyse / korv --list, 64 KB"
fi

if [ $has_trace = yes ] && command -v shc08 >/dev/null; then
  r=$(time_pair shc08 -b -C cpu.cmd --vs "$korv" --trace 1000000 --reset CPU.IHX)
  goal_line "korv --trace faster than shc08, 10^6 instructions" "$(field "$r" 1)" "x" ">=" 1
  echo "    korv $(field "$r" 3) ms (a line per instruction), shc08 $(field "$r" 2) ms"
  r=$(time_pair shc08 -b -C cpu.cmd --vs "$korv" --trace 1000000 --quiet --reset CPU.IHX)
  goal_line "korv --trace --quiet faster than shc08, 10^6 instructions" "$(field "$r" 1)" "x" ">=" 1
  echo "    korv $(field "$r" 3) ms (the state line alone), shc08 $(field "$r" 2) ms"
else
  printf '%-56s not available yet (or shc08 missing)\n' "korv --trace faster than shc08, 10^6 instructions"
fi

for name in velco listing korv; do
  kilobytes=peak_$name
  label=$name
  [ $name = listing ] && label="velco -l"
  if [ "${!kilobytes}" = 0 ]; then
    printf '%-56s not available yet\n' "peak memory, $label"
  else
    goal_line "peak memory, $label" "$(awk -v k="${!kilobytes}" 'BEGIN { print k / 1024 }')" "MB" "<=" 8
  fi
done

echo
echo "Growth: time at each size / time for the whole input, paired (empty input: start-up alone)"
growth() { # label input-prefix extension command...
  local label=$1 prefix=$2 extension=$3
  shift 3
  local empty=EMPTY.BAS whole="$prefix"4."$extension"
  [ "$extension" = BIN ] && empty=EMPTY.BIN
  local row r
  row=$(printf '  %-24s' "$label")
  for input in "$empty" "$prefix"1."$extension" "$prefix"2."$extension"; do
    r=$(time_pair "$@" "$input" "${after_input[@]}" --vs "$@" "$whole" "${after_input[@]}")
    row+=$(printf '  %s %5.2f' "$(case $input in EMPTY*) echo 'empty';; *1.*) echo '1/4';; *2.*) echo '1/2';; esac)" "$(field "$r" 1)")
  done
  row+=$(printf '  all 1.00 (%.2f ms)' "$(field "$r" 3)")
  echo "$row"
}
after_input=()
growth "velco, program" PROG BAS "$velco"
growth "velco, assembler lines" ASM BAS "$velco"
if [ $has_listing = yes ]; then
  growth "velco -l, program" PROG BAS "$velco" -l
fi
if [ $has_list = yes ]; then
  after_input=(0)
  growth "korv --list, bytes" BYTES BIN "$korv" --list
fi
