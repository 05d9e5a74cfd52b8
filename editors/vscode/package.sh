#!/bin/sh
# Makes velco-basic-VERSION.vsix in the folder given (default: build/ here)
# from the files of this folder: the client bundled into one file by
# esbuild (Debian's, or one on the PATH), the license from
# packaging/copyright, and @vscode/vsce from node_modules (npm ci here, at
# the versions of package-lock.json). Reads nothing from the network.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "${1:-$here/build}" && cd "${1:-$here/build}" && pwd)
stage="$out/velco-basic"
rm -rf "$stage"
mkdir -p "$stage/dist"
cp -R "$here/package.json" "$here/README.md" "$here/.vscodeignore" "$here/language-configuration.json" \
  "$here/tasks.json" "$here/syntaxes" "$stage/"
cp "$here/../../packaging/copyright" "$stage/LICENSE"
NODE_PATH="$here/node_modules" esbuild "$here/src/extension.js" --bundle --platform=node --format=cjs \
  --target=node18 --minify --external:vscode --log-level=warning --outfile="$stage/dist/extension.js"
version=$(node -p "require('$here/package.json').version")
cd "$stage"
"$here/node_modules/.bin/vsce" package --no-dependencies --no-update-package-json \
  --out "$out/velco-basic-$version.vsix" >/dev/null
echo "$out/velco-basic-$version.vsix"
