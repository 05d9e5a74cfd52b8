#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) from a build directory, unpacks it
# into a temporary root, runs the unpacked programs on a shipped example and
# checks the package with lintian; fails on any lintian error or warning but
# initial-upload-closes-no-bugs.
# Usage: scripts/package.sh [build directory]   (default build/, built before)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-"$root/build"}" && pwd)
out="$build/package"

rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
debs=("$out"/veltrix-tools_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: no single .deb in $out" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
bin="$tmp/root/usr/bin"
doc="$tmp/root/usr/share/doc/veltrix-tools"

fail() { echo "package: $*" >&2; exit 1; }

# The compilers on an example copied from the package's own documentation.
for compiler in velco velco084; do
  rm -rf "$tmp/work" && cp -r "$doc/examples" "$tmp/work"
  report=$(cd "$tmp/work" && "$bin/$compiler" LAUFLICHT.BAS) || fail "$compiler LAUFLICHT.BAS failed: $report"
  grep -q "^76 BASIC-Bytes, 0 SYS-Bytes und 2 RAM-Bytes belegt" <<<"$report" || fail "$compiler report: $report"
  head -1 "$tmp/work/LAUFLICHT.dat" | grep -q "^CCTRL-BASIC" || fail "$compiler wrote no LAUFLICHT.dat"
done

# korv finds KORV.MNE beside itself: it lists the example's S-record file.
korv_out=$(cd "$tmp/work" && "$bin/korv" --list SUMME.S19 2>&1) || fail "korv --list failed: $korv_out"
grep -q "^0101 : b680     lda \$80$" <<<"$korv_out" || fail "korv --list: $korv_out"

# The language server ends with status 0 when its input ends.
"$bin/velco-lsp" </dev/null >/dev/null || fail "velco-lsp did not end cleanly at the end of its input"
# ... and answers a session of initialize, shutdown and exit.
lsp_message() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
lsp_out=$({ lsp_message '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
            lsp_message '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
            lsp_message '{"jsonrpc":"2.0","method":"exit"}'; } | "$bin/velco-lsp") ||
  fail "velco-lsp did not end with status 0 after shutdown and exit"
grep -q '"name":"velco-lsp"' <<<"$lsp_out" && grep -q '"id":2,"jsonrpc":"2.0","result":null' <<<"$lsp_out" ||
  fail "velco-lsp did not answer: $lsp_out"

# Every program has its manual page.
for program in "$bin"/*; do
  [ "$(head -c 4 "$program" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || continue
  name=$(basename "$program")
  [ -f "$tmp/root/usr/share/man/man1/$name.1.gz" ] || fail "no manual page for $name"
done

# lintian without overrides: no error and no warning but the one every
# first upload of a package gets (its change log closes no bug report).
lintian_log="$out/lintian.log"
lintian --tag-display-limit 0 "$deb" >"$lintian_log" 2>&1 || true
findings=$(grep '^[EW]: ' "$lintian_log" | grep -v ' initial-upload-closes-no-bugs' || true)
if [ -n "$findings" ]; then
  cat "$lintian_log" >&2
  fail "lintian: $findings"
fi
echo "package: unpacked programs work; lintian: no error, no warning but initial-upload-closes-no-bugs"
