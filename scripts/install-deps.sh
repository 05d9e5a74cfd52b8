#!/usr/bin/env bash
# Installs the Debian packages the tool chain needs to build and to test.
# Idempotent: packages that are already installed are left alone.
#
# The list holds every package the build, the tests and the scripts use that
# a minimal Debian 12 (only the packages of priority "required") lacks and
# that no package of the list brings along as a dependency. Shell tools such
# as sed, grep, find, cmp and setpriv come with the minimal system.
set -euo pipefail

packages=(
  cmake make g++ pkgconf     # pkg-config finds ncursesw and Capstone when configuring
  libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev
  sdcc                       # sdas6808: independent assembler used as test oracle; sdcc -mhc08 compiles test programs
  sdcc-ucsim                 # shc08: independent 68HC08 simulator the CPU core is checked against
  libcapstone-dev capstone-tool  # independent disassembler used as test oracle
  tmux                       # drives the interactive disassembler in its end-to-end test
  vim                        # quickfix test of the gnu-form diagnostics; editors/vim, tested headless
  time                       # peak memory in bench/robustness/resource_bounds.sh
  clang                      # fuzzing and sanitizer builds; its runtime follows below
  llvm                       # llvm-symbolizer: sanitizer and fuzzer reports name functions and lines
  mandoc                     # lints the manual pages (tests/docs)
  dpkg-dev lintian           # the Debian package: cpack's dependency list, its check (scripts/package.sh)
  nodejs                     # the VS Code grammar test (vscode-tmgrammar-test, below)
  nlohmann-json3-dev         # JSON of velco-lsp's protocol messages
  neovim                     # end-to-end test of velco-lsp with a real LSP client
  python3                    # the protocol test client of velco-lsp (standard library only)
  clang-format clang-tidy    # the layout (.clang-format) and the fault checks (.clang-tidy) CI holds
  editorconfig               # checks that every file keeps the settings of .editorconfig
)

# The Windows programs (scripts/windows.sh) and their tests under Wine.
windows_packages=(
  cmake make
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev  # the cross compiler, its C++20 library and headers
  nlohmann-json3-dev         # header only: the cross build of velco-lsp uses the same one
  wine64                     # runs the Windows programs in the tests (/usr/lib/wine/wine64)
  zip unzip                  # the Windows package, and its check
  git                        # the list of the examples to pack
  tmux python3
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# "install-deps.sh windows": only what the Windows build and its tests need.
if [ "${1:-}" = windows ]; then
  install_missing "${windows_packages[@]}"
  exit 0
fi

install_missing "${packages[@]}" "${windows_packages[@]}"

# The sanitizer and libFuzzer runtime comes in a package named after clang's
# major version; take the one that belongs to the clang just installed.
clang_major=$(clang -dumpversion | cut -d. -f1)
install_missing "libclang-rt-$clang_major-dev"

# The VS Code grammar test tool, from the npm registry at the versions pinned
# in tests/editors/package-lock.json; installed again only when the lock file
# changed since the last install.
# Some builds of nodejs bring npm along (and conflict with Debian's npm).
command -v npm >/dev/null || install_missing npm
root=$(cd "$(dirname "$0")/.." && pwd)
editor_tests="$root/tests/editors"
if ! cmp -s "$editor_tests/package-lock.json" "$editor_tests/node_modules/.package-lock.json.installed"; then
  echo "Installing the npm packages of tests/editors"
  (cd "$editor_tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$editor_tests/package-lock.json" "$editor_tests/node_modules/.package-lock.json.installed"
fi

# The VS Code extension's client library and packager, at the versions
# pinned in editors/vscode/package-lock.json (its bundler is Debian's esbuild).
install_missing esbuild
vscode_extension="$root/editors/vscode"
if ! cmp -s "$vscode_extension/package-lock.json" "$vscode_extension/node_modules/.package-lock.json.installed"; then
  echo "Installing the npm packages of editors/vscode"
  (cd "$vscode_extension" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$vscode_extension/package-lock.json" "$vscode_extension/node_modules/.package-lock.json.installed"
fi
