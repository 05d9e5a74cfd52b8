#!/usr/bin/env bash
# Makes the seed inputs of the fuzz targets from the example program, the
# golden tests' sources and KORV.MNE, in the layouts the targets read (see the
# comment at the top of each target).
# Usage: fuzz/make_seeds.sh OUTPUT_DIRECTORY
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?output directory missing}
golden="$root/tests/compiler/golden"
mkdir -p "$out"/{velco_run_fuzzer,data_files_fuzzer,korv_decoder_fuzzer,korv_viewer_fuzzer,korv_symbols_fuzzer,korv_records_fuzzer,korv_analysis_fuzzer,korv_cpu_fuzzer,velco_lsp_fuzzer}

sep=$'\x01'
table=$'1,2\r\n3 $FF &h1f &B101 -1 65536 TRUE "A" "AB"\r\n'
s19=$'S00600004844521B\r\nS1130100000102030405060708090A0B0C0D0E0F74\r\nS1130110101112131415161718191A1B1C1D1E1F64\r\nS5030002FA\r\nS9030000FC\r\n'

# The compiler: every source alone, in both builds and with the small image;
# the INCLUDE chain of the golden tests under the target's file names; and a
# program that reads a table file and an S-record file.
for f in "$root"/examples/*.BAS "$golden"/*.bas; do
  name=$(basename "$f")
  for options in 0 1 2; do
    { printf "\\x0$options"; cat "$f"; } >"$out/velco_run_fuzzer/$name.$options"
  done
done
{
  printf '\x00'
  sed 's/inc_level1\.bas/A.BAS/' "$golden/include_main.bas"; printf '%s' "$sep"
  sed 's/inc_level2\.bas/B.BAS/' "$golden/inc_level1.bas"; printf '%s' "$sep"
  cat "$golden/inc_level2.bas"
} >"$out/velco_run_fuzzer/include_chain"
{
  printf '\x04TABLE T BYTE "T.TAB"\r\nTABLE W "T.TAB"\r\nSYSCODE "S.S19"\r\nINCLUDE "A.BAS"\r\nLOOKTAB T, 1, X\r\n'
  printf '%s' "$sep" 'DEFINE X WORD' "$sep" "$sep" "$table" "$sep" "$s19"
} >"$out/velco_run_fuzzer/data_files"

# The inline assembler's lines from its tests, 30 to a program.
grep -o '{"!\([^"\\]\|\\.\)*"' "$root/tests/compiler/asm_statement_test.cpp" |
  sed 's/^{"//; s/"$//; s/\\"/"/g; s/\\n/\r\n/g; s/$/\r/' |
  split -l 30 - "$out/velco_run_fuzzer/assembler_"
for f in "$out"/velco_run_fuzzer/assembler_*; do
  { printf '\x00#ANFANG\r\n'; cat "$f"; printf '#ENDE\r\n'; } >"$f.seed" && rm "$f"
done

# The data file readers: a table file at both widths, S-record files, and
# the golden sources read as table files.
printf '\x00%s' "$table" >"$out/data_files_fuzzer/table_bytes"
printf '\x02%s' "$table" >"$out/data_files_fuzzer/table_words"
printf '\x01%s' "$s19" >"$out/data_files_fuzzer/s19"
printf '\x01%s' $'s1052000a0a197\nS1042002B0\n' >"$out/data_files_fuzzer/s19_lower_case"
for f in "$golden"/*.bas; do
  { printf '\x00'; cat "$f"; } >"$out/data_files_fuzzer/$(basename "$f")"
done

# KORV.MNE as shipped, with DOS line ends, and one entry short.
mne="$root/disassembler/decode/KORV.MNE"
cp "$mne" "$out/korv_decoder_fuzzer/KORV.MNE"
sed 's/$/\r/' "$mne" >"$out/korv_decoder_fuzzer/KORV.MNE.crlf"
sed '$d' "$mne" >"$out/korv_decoder_fuzzer/KORV.MNE.short"
sed '/^\[9e\]$/,$d' "$mne" >"$out/korv_decoder_fuzzer/KORV.MNE.without-page"

# The viewer: a 25-row and a 50-row terminal over a small program, with
# commands, window keys with modifiers, function keys and a size change
# (the target's comment gives the key codes).
viewer_header() { printf "\\x$(printf %02x "$1")\\x50\\x$(printf %02x "$2")\\xfd\\x01\\xfd\\x01\\x00\\x0e"; }
program=$'\xa6\x10\xb7\x80\x81\x9d\x20\xfe\xcc\xfd\x01\x45\x12\x34'
{ viewer_header 24 1; printf '%s' "$program"; printf 'u 100\nb\nb\nd fff8\n\noutput fd10\n'; } \
  >"$out/korv_viewer_fuzzer/commands"
{ viewer_header 49 0; printf '%s' "$program"; printf '\x8c\x00\x8b\x00\x8f\x02\x8f\x05\x9d\x00\xa1\x02\xd3\x00\xd4\x00\x90\x1e\x8e\x00'; } \
  >"$out/korv_viewer_fuzzer/window_keys"
{ viewer_header 24 4; printf '%s' "$program"; printf 'output 0\n\x8f\x01x\x8e\x00\x1b'; } \
  >"$out/korv_viewer_fuzzer/damaged_table"

# Following, searching, going back, names and the second help page (option
# bit 8 gives the viewer names for addresses).
{ viewer_header 24 9; printf '%s' "$program"; printf 'u fd09\nf\ns 9d\ns\n\x8f\x08\x8f\x09\x8f\x09u n0005\nd zweit000f\n\x8f\x01\x8f\x01x'; } \
  >"$out/korv_viewer_fuzzer/follow_search_names"

# The CPU core in the viewer (option bit 16): breakpoints, running, stepping
# with F10 and F11, registers, reset and the third help page.
{ viewer_header 24 17; printf '%s' "$program"; printf 'bp fd05\ng\nt 3\nreg a=12 hx=80 ccr=ff\n\x8f\x0a\x8f\x0breset\ng fd07\nbp\n\x8f\x01\x8f\x01\x8f\x01x'; } \
  >"$out/korv_viewer_fuzzer/cpu_core"

# Symbol files as the linker, velco and an assembler write them.
printf 'DEF l_CODE 0x0\nDEF s_CODE 0x0\nDEF start 0xE000\nDEF .__.ABS. 0x0\nDEF loop 0xE007\nLOAD prog.s19\n' \
  >"$out/korv_symbols_fuzzer/prog.noi"
printf '; Symbole\r\nSTART = $E000\r\nWARTE = $E01D\r\n' >"$out/korv_symbols_fuzzer/PROG.sym"
printf 'PORTA EQU $0000 ; Port A\nDDRA equ $0004\n' >"$out/korv_symbols_fuzzer/equates.inc"

# Record files as sdld6808 -s and -i write them, after the byte that picks
# how the fuzz target takes them: recognised (0), S-records (1), Intel HEX
# (2), and moved to $2000 (0x90).
s19='S116E000A610C700809EE6029ED712349E6B01FC20EE8136\r\nS105FFFEE0001D\r\nS9030000FC\r\n'
ihx=':13E00000A610C700809EE6029ED712349E6B01FC20EE813A\n:02FFFE00E00021\n:00000001FF\n'
printf "\x00$s19" >"$out/korv_records_fuzzer/prog.s19"
printf "\x01$s19" >"$out/korv_records_fuzzer/forced.s19"
printf "\x00$ihx" >"$out/korv_records_fuzzer/prog.ihx"
printf "\x92$ihx" >"$out/korv_records_fuzzer/moved.ihx"
# The same records with CR alone as line end.
printf "\x00$(printf "$s19" | tr -d '\n')" >"$out/korv_records_fuzzer/cr_only.s19"
printf "\x00$(printf "$ihx" | tr '\n' '\r')" >"$out/korv_records_fuzzer/cr_only.ihx"

# The language server: a session on each example (open, change, every
# request at a few places, close), bodies ended by 0x01 (see the target).
for f in "$root"/examples/*.BAS; do
  python3 - "$f" >"$out/velco_lsp_fuzzer/$(basename "$f").session" <<'PY'
import json, sys
text = open(sys.argv[1], encoding="latin-1").read()
doc = {"uri": "file:///w/PROG.BAS"}
def request(i, method, **params):
    return {"jsonrpc": "2.0", "id": i, "method": method, "params": dict(textDocument=doc, **params)}
messages = [{"jsonrpc": "2.0", "method": "textDocument/didOpen",
             "params": {"textDocument": dict(doc, languageId="velco", version=1, text=text)}},
            {"jsonrpc": "2.0", "method": "textDocument/didOpen",
             "params": {"textDocument": {"uri": "file:///w/A.BAS", "version": 1, "text": "#A\nRETURN\n"}}}]
i = 1
for line in (3, 10, 12):
    for character in (0, 4, 9):
        for method in ("textDocument/definition", "textDocument/hover", "textDocument/references"):
            messages.append(request(i, method, position={"line": line, "character": character},
                                    context={"includeDeclaration": True}))
            i += 1
messages.append(request(i, "textDocument/documentSymbol"))
messages.append(request(i + 1, "textDocument/completion", position={"line": 0, "character": 0}))
messages.append({"jsonrpc": "2.0", "method": "textDocument/didChange",
                 "params": {"textDocument": doc, "contentChanges": [
                     {"range": {"start": {"line": 1, "character": 0}, "end": {"line": 2, "character": 3}},
                      "text": "GOSUB A\nINCLUDE \"A.BAS\"\n"}]}})
messages.append(request(i + 2, "textDocument/hover", position={"line": 1, "character": 7}))
messages.append({"jsonrpc": "2.0", "method": "textDocument/didClose", "params": {"textDocument": doc}})
messages.append({"jsonrpc": "2.0", "id": i + 3, "method": "shutdown"})
messages.append({"jsonrpc": "2.0", "method": "exit"})
sys.stdout.write("\x00" + "\x01".join(json.dumps(m) for m in messages))
PY
done
printf '\x01Content-Length: 52\r\n\r\n{"jsonrpc":"2.0","id":1,"method":"shutdown"}xxxxxxx' >"$out/velco_lsp_fuzzer/raw_stream"
# Raw streams with bad headers, after which the reader must find the next
# one: a negative length, a byte order mark, a length of 2^40, and a change
# with a lone surrogate escape.
printf '\x01Content-Length: -5\r\n\r\n{"id":1}Content-Length: 44\r\n\r\n{"jsonrpc":"2.0","id":2,"method":"shutdown"}' \
  >"$out/velco_lsp_fuzzer/raw_bad_length"
printf '\x01\xef\xbb\xbfContent-Length: 44\r\n\r\n{"jsonrpc":"2.0","id":2,"method":"shutdown"}' \
  >"$out/velco_lsp_fuzzer/raw_byte_order_mark"
printf '\x01Content-Length: 1099511627776\r\n\r\n{}Content-Length: 44\r\n\r\n{"jsonrpc":"2.0","id":2,"method":"shutdown"}' \
  >"$out/velco_lsp_fuzzer/raw_huge_length"
printf '\x00{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///w/PROG.BAS","version":1,"text":"GOTO N\\n#N\\n"}}}\x01{"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///w/PROG.BAS"},"contentChanges":[{"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}},"text":"\x27 \\ud800\\n"}]}}' \
  >"$out/velco_lsp_fuzzer/lone_surrogate.session"

# The analysis: an info file, then the example's machine code at $0101 and
# random-looking bytes at $e000 under an info file of every statement.
python3 - "$out/korv_analysis_fuzzer" <<'PY'
import sys
out = sys.argv[1]
def seed(name, info, origin, code):
    data = len(info).to_bytes(2, "big") + info + origin.to_bytes(2, "big") + code
    open(f"{out}/{name}", "wb").write(data)
summe = bytes([0xB6, 0x80, 0xBB, 0x81, 0xB7, 0x82, 0x81])
seed("summe", b"", 0x0101, summe)
info = (b"# every statement\ncode e000-e007\nbytes e008\nwords e009-e00c\ntext e00d-e012\n"
        b"jumptable e013-e016\nentry e020\nlabel e020 start\ncomment e020 hier\n")
seed("statements", info, 0xE000, bytes((i * 73 + 11) % 256 for i in range(64)))
seed("vectors", b"", 0xFFF0, bytes([0x9D, 0x81, 0x80, 0x20, 0xFE] + [0xFF, 0xF0] * 5 + [0xFF]))
PY
# The CPU core: registers, origin, program. SUMME.S19's routine called from
# $e000; a loop over a table with the stack-pointer forms; SWI and RTI
# through a vector in the loaded bytes.
printf '\x00\x00\x00\x00\xff\x68\xe0\x00\xa6\x14\xb7\x80\xa6\x16\xb7\x81\xad\x01\x8f\xb6\x80\xbb\x81\xb7\x82\x81' \
  >"$out/korv_cpu_fuzzer/summe"
printf '\x00\x00\x00\x01\x00\x68\x01\x10\x45\x01\x40\xa6\x08\x87\x9e\xe6\x01\xf7\x5c\x9e\x6b\x01\xf7\x86\x65\x01\x48\x26\xf0\x8e' \
  >"$out/korv_cpu_fuzzer/stack_loop"
printf '\x12\x34\x56\x00\xff\x60\xff\xf0\x83\x9d\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xf2\x00\x00' \
  >"$out/korv_cpu_fuzzer/swi"
