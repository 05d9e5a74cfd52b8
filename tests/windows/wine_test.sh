#!/usr/bin/env bash
# The Windows programs under Wine against the Linux ones:
#   wine_test.sh LINUX_BUILD WINDOWS_BUILD
# - velco.exe and velco084.exe compile every golden and example program to
#   the same .dat, .lst and .sym bytes, with the same messages in both forms
#   (the gnu form naming files with "\") and the same exit status;
# - the command-line tests of paths and encodings run against velco.exe;
# - korv.exe --list gives korv --list's text for a raw file, S-records,
#   Intel HEX and symbol files, and the same refusals;
# - velco-lsp.exe answers the protocol test's session over pipes, with the
#   file:///z%3A/ URIs a Windows editor sends;
# - korv.exe in Wine's console inside tmux shows the same screens as korv
#   in a terminal after every key (tests/windows/korv_console_session.py);
# - velco.exe's text on Wine's console is velco's in a UTF-8 terminal;
# - the zip of scripts/windows.sh, unpacked, runs, needing no DLL but the
#   system's.
# Any difference fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
here=$root/tests/windows

export VELTRIX_WINE=${VELTRIX_WINE:-/usr/lib/wine/wine64}
# Debian's wine64 package has its server beside the loader.
wineserver=$(dirname "$VELTRIX_WINE")/wineserver64
[ -x "$wineserver" ] || wineserver=$(dirname "$VELTRIX_WINE")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
export VELTRIX_WINDOWS_BUILD=$windows
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrix-wine.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failures=0
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  [ -n "${VELTRIX_KEEP_WINE_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The prefix once per run; the server stays up between the programs.
started=$(date +%s)
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$VELTRIX_WINE" wineboot -i >/dev/null 2>&1 || true
echo "wine: prefix made in $(( $(date +%s) - started )) s"

# Runs the command with its output in BASE.out, BASE.err and its status in BASE.rc.
recorded() {
  local base=$1 status=0
  shift
  "$@" > "$base.out" 2> "$base.err" || status=$?
  echo "$status" > "$base.rc"
}

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Runs DIR/run.bat in cmd.exe. cmd's status is that of the last program
# only: each program writes its own to a .rc file, which cmd's echo ends
# with a blank and CR LF; plain_status takes those off.
run_batch() { (cd "$1" && "$VELTRIX_WINE" cmd /c run.bat || true); }
plain_status() {
  local file
  for file in "$@"; do tr -d '\r ' < "$file" > "$file.tmp" && mv "$file.tmp" "$file"; done
}

# --- velco.exe and velco084.exe ---------------------------------------------
# One folder per build and side, holding copies of the golden programs and
# the examples. The Windows side runs as one batch file in cmd.exe.
compile_leg() {
  local build=$1 program=$2
  local side
  for side in linux win; do
    mkdir -p "$work/$program/$side"
    cp -r "$root/tests/compiler/golden" "$work/$program/$side/golden"
    cp -r "$root/examples" "$work/$program/$side/examples"
    paths_project "$work/$program/$side/paths"
    rm -f "$work/$program/$side"/*/*.dat "$work/$program/$side"/*/*.lst "$work/$program/$side"/*/*.sym
  done
  local batch=$work/$program/win/run.bat exe
  exe=$(windows_path "$windows/compiler/$program.exe")
  printf '@echo off\r\n' > "$batch"
  local folder source name
  for folder in golden examples paths; do
    printf 'cd /d %s\r\n' "$(windows_path "$work/$program/win/$folder")" >> "$batch"
    for source in "$work/$program/linux/$folder"/*.[bB][aA][sS]; do
      name=$(basename "$source")
      case $name in inc_*) continue ;; esac
      (cd "$work/$program/linux/$folder" &&
         recorded "$name.gnu" env LC_ALL=C.UTF-8 "$linux/compiler/$program" --diagnostics=gnu "$name" &&
         recorded "$name" env LC_ALL=C.UTF-8 "$linux/compiler/$program" -l "$name")
      printf '"%s" --diagnostics=gnu %s > %s.gnu.out 2> %s.gnu.err\r\necho %%ERRORLEVEL%%> %s.gnu.rc\r\n' \
        "$exe" "$name" "$name" "$name" "$name" >> "$batch"
      printf '"%s" -l %s > %s.out 2> %s.err\r\necho %%ERRORLEVEL%%> %s.rc\r\n' \
        "$exe" "$name" "$name" "$name" "$name" >> "$batch"
    done
  done
  run_batch "$work/$program/win"
  plain_status "$work/$program/win"/*/*.rc
  # The gnu form names files with "\" on Windows; the Linux side is made alike.
  local file
  for file in "$work/$program/linux"/*/*.gnu.err; do
    sed -E ':a; s#^([^:/]*)/([^:]*:[0-9]+:)#\1\\\2#; ta' "$file" > "$file.tmp" && mv "$file.tmp" "$file"
  done
  rm -f "$work/$program/win/run.bat"
  local compared=0
  if ! diff -r "$work/$program/linux" "$work/$program/win" > "$work/$program.diff"; then
    fail "$program.exe differs from $program:"
    head -n 60 "$work/$program.diff" >&2
  fi
  compared=$(find "$work/$program/linux" -name '*.rc' | wc -l)
  echo "$program.exe: $compared runs compared with $program ($(find "$work/$program/linux" -name '*.dat' | wc -l) .dat files)"
}

# Folders in INCLUDE names, and an error in an included file of a subfolder.
paths_project() {
  mkdir -p "$1/SUB"
  printf 'INCLUDE "SUB\\DEFS.BAS"\r\nINCLUDE "sub/Mehr.bas"\r\nPRINT X\r\n' > "$1/MAIN.BAS"
  printf 'DEFINE X BYTE\r\n' > "$1/SUB/DEFS.BAS"
  printf 'X = 1\r\nBAUD Y\r\n' > "$1/SUB/MEHR.BAS"
  # A name beyond ASCII, written in code page 437 in the source (0x8E: Ä)
  # and in lower case on the disk.
  printf 'INCLUDE "\x8eNDERN.INC"\r\n' > "$1/UMLAUT.BAS"
  printf 'IF 1 >> 2 THEN PRINT 1\r\n' > "$1/ändern.inc"
}

started=$(date +%s)
compile_leg "$linux" velco
compile_leg "$linux" velco084

# The main file by its absolute path from another folder: on Windows with
# the drive letter in either case and with "\" or "/"; INCLUDE files are
# found beside it.
mkdir -p "$work/absolute/linux" "$work/absolute/win"
cp -r "$root/examples" "$work/absolute/linux/"
rm -f "$work/absolute/linux/examples"/*.dat
(cd "$work/absolute" && recorded linux/run env LC_ALL=C.UTF-8 "$linux/compiler/velco" "$work/absolute/linux/examples/STATION.BAS")
mv "$work/absolute/linux/examples/STATION.dat" "$work/absolute/linux/STATION.dat"
for spelling in "$(windows_path "$work/absolute/win/examples/STATION.BAS")" \
                "z:$work/absolute/win/examples/station.bas" \
                'z:win\examples\Station.bas'; do
  rm -rf "$work/absolute/win/examples" && cp -r "$work/absolute/linux/examples" "$work/absolute/win/"
  printf '@echo off\r\ncd /d %s\r\n"%s" %s > win\\run.out 2> win\\run.err\r\necho %%ERRORLEVEL%%> win\\run.rc\r\n' \
    "$(windows_path "$work/absolute")" "$(windows_path "$windows/compiler/velco.exe")" "$spelling" > "$work/absolute/run.bat"
  run_batch "$work/absolute"
  plain_status "$work/absolute/win/run.rc"
  mv "$work/absolute/win/examples/STATION.dat" "$work/absolute/win/STATION.dat" 2>/dev/null || true
  if ! diff -r "$work/absolute/linux" "$work/absolute/win" >&2; then fail "velco.exe $spelling from another folder"; fi
done
echo "velco legs: $(( $(date +%s) - started )) s"

# --- the command-line tests of paths and encodings --------------------------
started=$(date +%s)
if ! VELTRIX_TEST_RUNNER=$here/run_windows_program.sh "$linux/tests/compiler/velco_tests" \
       --gtest_brief=1 \
       --gtest_filter='VelcoProjectPaths.*:VelcoSources.*:VelcoProgram.ShowsTheUsageWithoutArgument:VelcoProgram.FindsTheSourceWhateverItsCaseAndWritesTheDatBesideIt:VelcoProgram.MapsBackslashesAndFindsIncludesBesideTheMainFile:VelcoProgram.ReportsAMissingFileAndLeavesNoDat:VelcoProgram.TheReducedBuildWritesTheSameFile:VelcoOptions.*' \
       > "$work/cli.log" 2>&1; then
  fail "the command-line tests against velco.exe:"
  tail -n 60 "$work/cli.log" >&2
fi
echo "command-line tests against velco.exe: $(sed -n 's/^\[  PASSED  \] //p' "$work/cli.log") passed, $(( $(date +%s) - started )) s"

# --- korv.exe --list ---------------------------------------------------------
started=$(date +%s)
mkdir -p "$work/korv/linux" "$work/korv/win"
python3 - "$work/korv/linux/PROG.BIN" <<'PY'
import random, sys
random.seed(6808)
# Code-like bytes: every opcode, then a stretch of random ones.
data = bytes(range(256)) + bytes(random.randrange(256) for _ in range(3000))
open(sys.argv[1], "wb").write(data)
PY
objcopy=x86_64-w64-mingw32-objcopy
$objcopy -I binary -O srec --change-addresses 0xe000 "$work/korv/linux/PROG.BIN" "$work/korv/linux/PROG.S19"
$objcopy -I binary -O ihex --change-addresses 0x8000 "$work/korv/linux/PROG.BIN" "$work/korv/linux/PROG.HEX"
cp "$root/examples/INLINE.BAS" "$work/korv/linux/"
(cd "$work/korv/linux" && LC_ALL=C.UTF-8 "$linux/compiler/velco" -l INLINE.BAS > /dev/null)
mv "$work/korv/linux/INLINE.sym" "$work/korv/linux/INLINE.SYM"
rm "$work/korv/linux/INLINE.BAS" "$work/korv/linux/INLINE.dat" "$work/korv/linux/INLINE.lst"
printf 'START EQU $E000\nMITTE EQU $E100\n' > "$work/korv/linux/NAMES.TXT"
printf 'DEF ende 0xE0FF\n' > "$work/korv/linux/NOICE.NOI"
cp "$work/korv/linux"/* "$work/korv/win/"
korv_cases=(
  "--list PROG.BIN"
  "--list PROG.BIN \$e000 \$e010 \$e400"
  "--list PROG.S19"
  "--list --format=srec PROG.S19 \$1000"
  "--list PROG.HEX"
  "--list --format=ihex PROG.HEX"
  "--list --symbols NAMES.TXT --symbols NOICE.NOI PROG.BIN \$e000 \$e000 \$e200"
  "--list --symbols INLINE.SYM PROG.BIN 0 0 1000"
  "--list FEHLT.BIN"
  "--list --format=ihex PROG.S19"
  "--list PROG.BIN \$ff00"
  "--help"
  "--version"
)
batch=$work/korv/win/run.bat
printf '@echo off\r\n' > "$batch"
korv_exe=$(windows_path "$windows/disassembler/korv.exe")
for i in "${!korv_cases[@]}"; do
  # shellcheck disable=SC2086
  (cd "$work/korv/linux" && recorded "case$i" env LC_ALL=C.UTF-8 "$linux/disassembler/korv" ${korv_cases[$i]})
  printf '"%s" %s > case%d.out 2> case%d.err\r\necho %%ERRORLEVEL%%> case%d.rc\r\n' \
    "$korv_exe" "${korv_cases[$i]//\$/\$}" "$i" "$i" "$i" >> "$batch"
done
run_batch "$work/korv/win"
rm -f "$batch"
plain_status "$work/korv/win"/*.rc
if ! diff -r "$work/korv/linux" "$work/korv/win" > "$work/korv.diff"; then
  fail "korv.exe --list differs from korv --list:"
  head -n 60 "$work/korv.diff" >&2
fi
echo "korv.exe: ${#korv_cases[@]} command lines compared with korv, $(( $(date +%s) - started )) s"

# --- velco-lsp.exe -----------------------------------------------------------
# The sessions about files through the proxy that speaks with Windows URIs;
# the malformed streams straight to the server (a proxy would have to
# understand them first).
started=$(date +%s)
printf '#!/bin/sh\nexec "%s" "%s"\n' "$VELTRIX_WINE" "$windows/lsp/velco-lsp.exe" > "$work/velco-lsp-direct"
chmod +x "$work/velco-lsp-direct"
: > "$work/lsp.log"
for run in "$here/lsp_windows_uris.py Lifecycle Diagnostics Navigation" "$work/velco-lsp-direct Malformed"; do
  # shellcheck disable=SC2086
  if ! python3 "$root/tests/lsp/protocol_test.py" $run >> "$work/lsp.log" 2>&1; then
    fail "velco-lsp.exe under the protocol test ($run):"
    tail -n 60 "$work/lsp.log" >&2
  fi
done
echo "velco-lsp.exe: $(grep -c ' \.\.\. ok$' "$work/lsp.log" || true) protocol cases passed, $(( $(date +%s) - started )) s"

# --- korv.exe interactive ----------------------------------------------------
started=$(date +%s)
if ! python3 "$here/korv_console_session.py" "$linux/disassembler/korv" "$windows/disassembler/korv.exe"; then
  fail "korv.exe in Wine's console differs from korv in a terminal"
fi
echo "korv.exe session: $(( $(date +%s) - started )) s"

# --- text on the console -----------------------------------------------------
# velco.exe writing to Wine's console (WriteConsoleW) shows what velco shows
# in a UTF-8 terminal: a message with a code page 437 letter, a file name
# beyond ASCII.
mkdir -p "$work/console/linux" "$work/console/win"
paths_project "$work/console/linux"
paths_project "$work/console/win"
socket=veltrix-console-$$
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 10 -s linux -c "$work/console/linux" \
  "env LC_ALL=C.UTF-8 '$linux/compiler/velco' UMLAUT.BAS; env LC_ALL=C.UTF-8 '$linux/compiler/velco' --diagnostics=gnu UMLAUT.BAS; echo fertig; sleep 60"
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 10 -s win -c "$work/console/win" \
  "'$VELTRIX_WINE' '$windows/compiler/velco.exe' UMLAUT.BAS; '$VELTRIX_WINE' '$windows/compiler/velco.exe' --diagnostics=gnu UMLAUT.BAS; echo fertig; sleep 60"
for _ in $(seq 100); do
  tmux -L "$socket" capture-pane -p -t win | grep -q fertig && break
  sleep 0.1
done
linux_screen=$(tmux -L "$socket" capture-pane -p -t linux)
win_screen=$(tmux -L "$socket" capture-pane -p -t win)
tmux -L "$socket" kill-server
if [ "$linux_screen" != "$win_screen" ] || ! grep -q "ungültiger" <<< "$win_screen"; then
  fail "velco.exe on Wine's console:"
  printf '%s\n--- velco.exe shows ---\n%s\n' "$linux_screen" "$win_screen" >&2
fi
echo "velco.exe on the console: the same text as velco in a UTF-8 terminal"

# --- the package ---------------------------------------------------------------
# Unpacked into a folder of its own, its programs run from there with no DLL
# but the system's: velco.exe compiles an example, korv.exe finds the
# KORV.MNE beside it.
zip_file=$(ls "$windows"/package/veltrix-tools-*-win64.zip 2>/dev/null | tail -n 1 || true)
if [ -z "$zip_file" ]; then
  fail "no package in $windows/package (scripts/windows.sh makes it)"
else
  mkdir -p "$work/unpacked" && (cd "$work/unpacked" && unzip -q "$zip_file")
  folder=$(ls -d "$work/unpacked"/veltrix-tools-*-win64)
  for program in velco velco084 korv velco-lsp; do
    [ -f "$folder/$program.exe" ] || fail "the package lacks $program.exe"
    imports=$(x86_64-w64-mingw32-objdump -p "$folder/$program.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u | tr '\n' ' ')
    for dll in $imports; do
      case ${dll^^} in KERNEL32.DLL|MSVCRT.DLL|SHELL32.DLL|USER32.DLL|ADVAPI32.DLL) ;; *) fail "$program.exe needs $dll" ;; esac
    done
  done
  [ -f "$folder/KORV.MNE" ] || fail "the package lacks KORV.MNE"
  cp -r "$folder/examples" "$work/unpacked/work"
  (cd "$work/unpacked/work" && "$VELTRIX_WINE" "$folder/velco.exe" BLINK.BAS > velco.out 2>&1) || fail "velco.exe from the package: $(cat "$work/unpacked/work/velco.out")"
  [ -f "$work/unpacked/work/BLINK.dat" ] || fail "velco.exe from the package wrote no BLINK.dat"
  (cd "$work/unpacked/work" && "$VELTRIX_WINE" "$folder/korv.exe" --list SUMME.S19 > korv.out 2>&1) || fail "korv.exe from the package: $(cat "$work/unpacked/work/korv.out")"
  echo "package $(basename "$zip_file"): the programs run from the unpacked folder"
fi

if [ "$failures" -ne 0 ]; then
  echo "wine_test: $failures legs failed" >&2
  exit 1
fi
echo "wine_test: all legs passed"
