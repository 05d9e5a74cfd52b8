#!/usr/bin/env bash
# Installs what is missing, builds the tool chain with its tests and runs them
# all; cross-builds the Windows programs and tests them under Wine; then builds them again with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, the preset "sanitize" in build-sanitize/), runs them there too, and runs
# the fuzz targets of that build (scripts/fuzz.sh: FUZZ_SECONDS, default 240, in
# all). Any failing test or fuzz finding fails the run, and so does a build that
# made no tests, and so does a finding of clang-tidy (scripts/tidy.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# Rewriting the golden files is a step of its own (scripts/update-golden.sh):
# a test run with it would check nothing.
if [ -n "${VELCO_UPDATE_GOLDEN+set}" ]; then
  echo "test: VELCO_UPDATE_GOLDEN is set; unset it (golden files are rewritten by scripts/update-golden.sh)" >&2
  exit 2
fi

"$root/scripts/install-deps.sh"

# Warnings are errors here, with GCC and with clang.
"$root/scripts/build.sh" "$root/build" -DVELTRIX_WARNINGS_AS_ERRORS=ON
ctest --test-dir "$root/build" --output-on-failure --no-tests=error -j"$jobs"
# The house rules: every C++ file in the layout of .clang-format, and the
# checks of .clang-tidy find nothing.
"$root/scripts/check-format.sh"
"$root/scripts/tidy.sh" "$root/build"
"$root/scripts/package.sh" "$root/build"

# The Windows programs, cross-built with mingw-w64, against the Linux ones
# under Wine (tests/windows/wine_test.sh).
"$root/scripts/windows.sh" "$root/build-windows"
"$root/tests/windows/wine_test.sh" "$root/build" "$root/build-windows"

cd "$root"
cmake --preset sanitize -DVELTRIX_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

"$root/scripts/fuzz.sh" "$root/build-sanitize"
