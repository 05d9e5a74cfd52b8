#!/usr/bin/env bash
# Runs the Windows build of a program under Wine in place of the Linux one:
#   run_windows_program.sh LINUX_PROGRAM [ARGUMENTS...]
# The Windows program of the same name is taken from VELTRIX_WINDOWS_BUILD
# (compiler/, disassembler/, lsp/); Wine's settings (WINEPREFIX, WINEDEBUG)
# come from the caller.
set -euo pipefail
name=$(basename "$1")
shift
for folder in compiler disassembler lsp; do
  program=$VELTRIX_WINDOWS_BUILD/$folder/$name.exe
  [ -f "$program" ] && exec "${VELTRIX_WINE:-/usr/lib/wine/wine64}" "$program" "$@"
done
echo "run_windows_program: no $name.exe in $VELTRIX_WINDOWS_BUILD" >&2
exit 127
