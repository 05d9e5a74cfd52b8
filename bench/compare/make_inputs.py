#!/usr/bin/env python3
"""Writes the equal inputs of bench/compare.sh into a directory.

  make_inputs.py VELCO DIR

- PROG1.BAS, PROG2.BAS, PROG4.BAS: a BASIC program of statements and
  structures; PROG4.BAS is the largest of its kind that still fits the
  program image (found by compiling it with VELCO), PROG2.BAS and PROG1.BAS
  hold a half and a quarter of its blocks.
- ASM1.BAS, ASM2.BAS, ASM4.BAS: 2 500, 5 000 and 10 000 inline-assembler
  lines; asm1.asm, asm2.asm, asm4.asm: the same instructions for sdas6808.
- BYTES1.BIN, BYTES2.BIN, BYTES4.BIN: 16, 32 and 64 KB of random bytes (the
  same every run); bytes4.first.hex and bytes4.second.hex: the two halves of
  BYTES4.BIN as cstool's hexadecimal argument.
"""
import os
import random
import re
import subprocess
import sys

VARIABLES = 100


def program_head():
    lines = ["' Programm fuer den Vergleich der Laufzeiten",
             "DEFINE LED PORT[1]",
             "DEFINE PB BYTEPORT[2]",
             "DEFINE I, J BYTE",
             "DEFINE W WORD"]
    lines += ["DEFINE V%d WORD" % v for v in range(VARIABLES)]
    return lines


def program_block(k):
    """Sixteen lines of everyday statements and structures, label L<k> first."""
    a, b = k % VARIABLES, (k * 7) % VARIABLES
    return [
        "#L%d V%d = V%d * 3 + %d AND $FF" % (k, a, b, k % 1000),
        "  PRINT \"Wert \"; V%d, V%d" % (a, b),
        "  IF V%d > 10 THEN TOG LED : PB = V%d" % (a, b),
        "  IF I = %d THEN" % (k % 200),
        "    W = 1",
        "  ELSE",
        "    W = W - 1 ' zurueckzaehlen",
        "  END IF",
        "  FOR I = 1 TO 10",
        "    V%d = V%d + I" % (a, a),
        "  NEXT I",
        "  WHILE V%d < 100 : ADD V%d, 1 : WEND" % (b, b),
        "  REPEAT",
        "    ADD V%d, 2" % a,
        "  UNTIL V%d > 50" % a,
        "  GOSUB L%d : PAUSE MIN(V%d, 100) : GOTO L%d" % (k + 1, a, k // 2),
    ]


def program(blocks):
    lines = program_head()
    for k in range(blocks):
        lines += program_block(k)
    lines += ["#L%d" % blocks, "RETURN"]
    return "".join(line + "\r\n" for line in lines)


def compiles(velco, directory, text):
    path = os.path.join(directory, "PROBE.BAS")
    with open(path, "w", newline="") as f:
        f.write(text)
    run = subprocess.run([velco, "PROBE.BAS"], cwd=directory, capture_output=True)
    for name in ("PROBE.BAS", "PROBE.dat"):
        if os.path.exists(os.path.join(directory, name)):
            os.remove(os.path.join(directory, name))
    output = run.stdout.decode("latin-1")
    if run.returncode == 0:
        return True
    if "Programm zu lang" in output:
        return False
    sys.exit("the benchmark program does not compile:\n" + output)


def largest_block_count(velco, directory):
    low, high = 1, 2
    while compiles(velco, directory, program(high)):
        low, high = high, high * 2
    while high - low > 1:  # low fits, high does not
        middle = (low + high) // 2
        if compiles(velco, directory, program(middle)):
            low = middle
        else:
            high = middle
    return low


# One group of ten instructions, as the compiler's assembler lines and as
# sdas6808 writes them, with a branch back and one forward.
def asm_group(k):
    return [
        ("#A%d ! LDA #16" % k, "a%d: lda #16" % k),
        ("! STA $80", "sta *0x80"),
        ("! LDX 5,X", "ldx 5,x"),
        ("! ADD 300", "add 300"),
        ("! BEQ A%d" % (k + 1), "beq a%d" % (k + 1)),
        ("! BSET 3,$81", "bset #3,*0x81"),
        ("! LDHX #4660", "ldhx #4660"),
        ("! STA 2,SP", "sta 2,s"),
        ("! CBEQA #7,A%d" % k, "cbeqa #7,a%d" % k),
        ("! BNE A%d" % k, "bne a%d" % k),
    ]


def asm_sources(lines):
    ours, theirs = [], []
    for k in range(lines // 10):
        for basic, sdas in asm_group(k):
            ours.append(basic)
            theirs.append(sdas)
    ours.append("#A%d ! NOP" % (lines // 10))
    theirs.append("a%d: nop" % (lines // 10))
    return "".join(l + "\r\n" for l in ours), "".join(l + "\n" for l in theirs)


def write(directory, name, text, binary=False):
    with open(os.path.join(directory, name), "wb" if binary else "w", **({} if binary else {"newline": ""})) as f:
        f.write(text)


def main():
    velco, directory = sys.argv[1], sys.argv[2]
    os.makedirs(directory, exist_ok=True)
    blocks = largest_block_count(velco, directory)
    for quarters in (1, 2, 4):
        write(directory, "PROG%d.BAS" % quarters, program(blocks * quarters // 4))
        ours, theirs = asm_sources(2500 * quarters)
        write(directory, "ASM%d.BAS" % quarters, ours)
        write(directory, "asm%d.asm" % quarters, theirs)
    data = random.Random(6808).randbytes(0x10000)
    for quarters in (1, 2, 4):
        write(directory, "BYTES%d.BIN" % quarters, data[: 0x4000 * quarters], binary=True)
    write(directory, "bytes4.first.hex", data[:0x8000].hex())
    write(directory, "bytes4.second.hex", data[0x8000:].hex())


if __name__ == "__main__":
    main()
