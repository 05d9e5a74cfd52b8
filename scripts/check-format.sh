#!/usr/bin/env bash
# Lists the C++ files whose layout differs from .clang-format and fails when
# there is one. With --fix, formats them in place instead.
# Usage: scripts/check-format.sh [--fix] [file...]   (default: every C++ file of the repository)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fix=false
if [ "${1:-}" = --fix ]; then fix=true; shift; fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
if $fix; then
  clang-format -i "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'format: %s differs from .clang-format\n' "${unformatted[@]}"
  echo "format: ${#unformatted[@]} of ${#files[@]} files; scripts/check-format.sh --fix formats them"
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format has them"
