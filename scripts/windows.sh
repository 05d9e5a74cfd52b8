#!/usr/bin/env bash
# Cross-builds the Windows programs (64-bit, linked statically, so that they
# need no DLL beside them) with Debian's mingw-w64 into build-windows/, and
# packs them into build-windows/package/veltrix-tools-<version>-win64.zip:
# velco.exe, velco084.exe, korv.exe with KORV.MNE beside it, velco-lsp.exe,
# the README, docs/, examples/, editors/ and the VS Code package where one
# was made.
# Installs the Debian packages it needs that are missing.
#
#   scripts/windows.sh [BUILD_DIR]      (default: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}
mkdir -p "$build" && build=$(cd "$build" && pwd)  # the staging below runs in other folders
jobs=${VELTRIX_JOBS:-$(nproc)}

"$root/scripts/install-deps.sh" windows

cmake -S "$root" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DVELTRIX_BUILD_TESTS=OFF -DVELTRIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target velco velco084 korv velco-lsp

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=veltrix-tools-$version-win64
stage=$build/package/$name
rm -rf "$stage" "$build/package/$name.zip"
mkdir -p "$stage"

for program in compiler/velco compiler/velco084 disassembler/korv lsp/velco-lsp; do
  x86_64-w64-mingw32-strip -o "$stage/$(basename "$program").exe" "$build/$program.exe"
done
cp "$root/disassembler/decode/KORV.MNE" "$stage/"
cp "$root/README.md" "$stage/"
cp -r "$root/docs" "$stage/docs"
mkdir -p "$stage/examples"
(cd "$root/examples" && git -C "$root" ls-files --cached --others --exclude-standard -- examples \
   | sed 's|^examples/||' | while read -r file; do
       mkdir -p "$stage/examples/$(dirname "$file")"
       cp "$file" "$stage/examples/$file"
     done)
# The editor support as folders (Vim's files, the VS Code extension), and
# the VS Code package where the build of the editor support made one.
mkdir -p "$stage/editors"
git -C "$root" ls-files -- editors | while read -r file; do
  mkdir -p "$stage/$(dirname "$file")"
  cp "$root/$file" "$stage/$file"
done
vsix=$(find "$root/editors/vscode" "$root/build" -maxdepth 3 -name '*.vsix' 2>/dev/null | sort | tail -n 1 || true)
if [ -n "$vsix" ]; then cp "$vsix" "$stage/"; fi

# Fixed times and order, so that the same sources give the same zip.
find "$stage" -exec touch -h -d @"${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}" {} +
(cd "$build/package" && find "$name" -print | LC_ALL=C sort | zip -q -X -@ "$name.zip")
echo "$build/package/$name.zip"
