#!/usr/bin/env bash
# Time and peak memory of both programs on inputs far larger than any real
# one: a 50 MB source, a 10 MB line, 100 MB table and S-record files and a
# 1 GB binary for korv. Each is read as a stream or refused up front, so the
# peak memory stays that of a small run. Prints one line per case: exit
# status, seconds, peak resident memory and the program's last line.
# Usage: bench/robustness/resource_bounds.sh [build directory]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build"}
velco="$build/compiler/velco"
korv="$build/disassembler/korv"
for program in "$velco" "$korv"; do
  [ -x "$program" ] || { echo "$program is missing: build first (scripts/build.sh)"; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time, scripts/install-deps.sh)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Writes the first N bytes of an endless repetition of a text to a file.
repeat_to() { # size text file
  yes "$2" | head -c "$1" >"$3" || true
}

# Runs a command line under /usr/bin/time and prints the figures.
measure() { # label command...
  local label=$1
  shift
  local status=0
  /usr/bin/time -f '%e %M' -o "$work/time.txt" "$@" >"$work/out.txt" 2>&1 || status=$?
  # time puts "Command exited with non-zero status N" before the figures.
  read -r seconds kilobytes < <(tail -1 "$work/time.txt")
  local last
  # The end of what the program said, its lines joined.
  last=$(tail -c 300 "$work/out.txt" | tr '\r\n' '  ' | sed 's/  */ /g; s/ $//' | rev | cut -c1-64 | rev)
  printf '%-44s status %3s  %7s s  %7.1f MB  %s\n' "$label" "$status" "$seconds" "$((kilobytes))e-3" "$last"
}

echo "velco ($velco)"
measure "small program (for comparison)" sh -c "printf 'PRINT 1\r\n' > SMALL.BAS && '$velco' SMALL.BAS"

repeat_to 50M "' eine Kommentarzeile, die nichts erzeugt" BIG.BAS
measure "50 MB source of comment lines" "$velco" BIG.BAS
rm -f BIG.BAS BIG.dat

repeat_to 50M "BAUD X" ERRORS.BAS
measure "50 MB source, an error on every line" bash -o pipefail -c "'$velco' ERRORS.BAS | tail -1"
rm -f ERRORS.BAS

repeat_to 50M "' Zeile einer Include-Datei" INC.BAS
printf 'INCLUDE "INC.BAS"\r\nPRINT 1\r\n' >MAIN.BAS
measure "50 MB INCLUDE file" "$velco" MAIN.BAS
rm -f INC.BAS MAIN.BAS MAIN.dat

{ printf 'PRINT "'; head -c 10M /dev/zero | tr '\0' 'x'; printf '"\r\nPRINT 1\r\n'; } >LINE.BAS
measure "one line of 10 MB" "$velco" LINE.BAS
rm -f LINE.BAS

printf 'TABLE T BYTE "BIG.TAB"\r\n' >TAB.BAS
head -c 100M /dev/zero | tr '\0' ' ' >BIG.TAB
measure "100 MB table file of blanks" "$velco" TAB.BAS
head -c 100M /dev/zero | tr '\0' '7' >BIG.TAB
measure "100 MB table file of one word" "$velco" TAB.BAS
repeat_to 100M "1,2,3,4,5,6,7,8" BIG.TAB
measure "100 MB table file of numbers" "$velco" TAB.BAS
rm -f BIG.TAB TAB.BAS TAB.dat

printf 'SYSCODE "BIG.S19"\r\n' >SYS.BAS
repeat_to 100M "S0030000FC" BIG.S19
measure "100 MB of S0 records, the last cut short" "$velco" SYS.BAS
{ printf 'S1130100'; head -c 100M /dev/zero | tr '\0' '0'; } >BIG.S19
measure "100 MB S-record file of one line" "$velco" SYS.BAS
# Contiguous S1 records of 16 bytes each, their addresses wrapping at 64 KiB:
# the reading stops with an error once 65536 SYS bytes are taken, so memory
# stays bounded.
awk 'BEGIN { for (a = 0; n < 100 * 1048576; a = (a + 16) % 65536) {
  line = sprintf("S113%04X000102030405060708090A0B0C0D0E0F00", a); print line; n += length(line) + 1 } }' >BIG.S19
measure "100 MB S-record file of contiguous records" "$velco" SYS.BAS
rm -f BIG.S19 SYS.BAS SYS.dat

echo
echo "korv ($korv)"
printf '\x9d\x81' >SMALL.BIN
# With no keys to read, korv shows its screen once and ends.
measure "small binary (for comparison)" sh -c "TERM=xterm '$korv' SMALL.BIN </dev/null"
truncate -s 1G HUGE.BIN
measure "1 GB binary file" "$korv" HUGE.BIN 0
rm -f HUGE.BIN
measure "1 GB binary from a pipe" sh -c "head -c 1G /dev/zero | '$korv' /dev/stdin 0"
