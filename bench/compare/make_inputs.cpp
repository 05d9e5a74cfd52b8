// Writes the equal inputs of bench/compare.sh into a directory.
//
//   make_inputs VELCO DIR
//
// - PROG1.BAS, PROG2.BAS, PROG4.BAS: a BASIC program of everyday statements
//   and structures; PROG4.BAS is the largest of its kind that still fits the
//   program image (found by compiling it with VELCO), PROG2.BAS and PROG1.BAS
//   hold a half and a quarter of its blocks.
// - ASM1.BAS, ASM2.BAS, ASM4.BAS: 2 500, 5 000 and 10 000 inline-assembler
//   lines; asm1.asm, asm2.asm, asm4.asm: the same instructions for sdas6808.
// - BYTES1.BIN, BYTES2.BIN, BYTES4.BIN: 16, 32 and 64 KB of random bytes (the
//   same every run); bytes4.first.hex and bytes4.second.hex: the two halves
//   of BYTES4.BIN as cstool's hexadecimal argument.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kVariables = 100;

std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string Format(const char* pattern, int a, int b = 0, int c = 0) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Sixteen lines of statements and structures, label L<k> first.
void AddProgramBlock(std::vector<std::string>& lines, int k) {
    const int a = k % kVariables, b = k * 7 % kVariables;
    lines.push_back(Format("#L%d V%d = V%d * 3 + ", k, a, b) + std::to_string(k % 1000) + " AND $FF");
    lines.push_back(Format("  PRINT \"Wert \"; V%d, V%d", a, b));
    lines.push_back(Format("  IF V%d > 10 THEN TOG LED : PB = V%d", a, b));
    lines.push_back(Format("  IF I = %d THEN", k % 200));
    lines.push_back("    W = 1");
    lines.push_back("  ELSE");
    lines.push_back("    W = W - 1 ' zurueckzaehlen");
    lines.push_back("  END IF");
    lines.push_back("  FOR I = 1 TO 10");
    lines.push_back(Format("    V%d = V%d + I", a, a));
    lines.push_back("  NEXT I");
    lines.push_back(Format("  WHILE V%d < 100 : ADD V%d, 1 : WEND", b, b));
    lines.push_back("  REPEAT");
    lines.push_back(Format("    ADD V%d, 2", a));
    lines.push_back(Format("  UNTIL V%d > 50", a));
    lines.push_back(Format("  GOSUB L%d : PAUSE MIN(V%d, 100) : GOTO L%d", k + 1, a, k / 2));
}

std::string Program(int blocks) {
    std::vector<std::string> lines = {"' Programm fuer den Vergleich der Laufzeiten", "DEFINE LED PORT[1]",
                                      "DEFINE PB BYTEPORT[2]", "DEFINE I, J BYTE", "DEFINE W WORD"};
    for (int v = 0; v < kVariables; ++v) lines.push_back(Format("DEFINE V%d WORD", v));
    for (int k = 0; k < blocks; ++k) AddProgramBlock(lines, k);
    lines.push_back(Format("#L%d", blocks));
    lines.push_back("RETURN");
    return CrLfLines(lines);
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_inputs: cannot write %s\n", file.c_str());
        std::exit(2);
    }
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True when the program compiles, false when it is too long for the image;
// any other outcome means the generator is wrong.
bool Fits(const std::string& velco, const fs::path& directory, int blocks) {
    Write(directory / "PROBE.BAS", Program(blocks));
    const std::string command = "cd '" + directory.string() + "' && '" + velco + "' PROBE.BAS >PROBE.TXT 2>&1";
    const int status = std::system(command.c_str());
    const std::string report = Read(directory / "PROBE.TXT");
    for (const char* name : {"PROBE.BAS", "PROBE.TXT", "PROBE.dat"}) fs::remove(directory / name);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (report.find("Programm zu lang") != std::string::npos) return false;
    std::fprintf(stderr, "make_inputs: the benchmark program does not compile:\n%s", report.c_str());
    std::exit(2);
}

int LargestBlockCount(const std::string& velco, const fs::path& directory) {
    int fits = 1, tooLong = 2;
    while (Fits(velco, directory, tooLong)) {
        fits = tooLong;
        tooLong *= 2;
    }
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        (Fits(velco, directory, middle) ? fits : tooLong) = middle;
    }
    return fits;
}

// Ten instructions, as the compiler's assembler lines and as sdas6808 writes
// them, with a branch back and one forward.
std::vector<std::pair<std::string, std::string>> AsmGroup(int k) {
    return {
        {Format("#A%d ! LDA #16", k), Format("a%d: lda #16", k)},
        {"! STA $80", "sta *0x80"},
        {"! LDX 5,X", "ldx 5,x"},
        {"! ADD 300", "add 300"},
        {Format("! BEQ A%d", k + 1), Format("beq a%d", k + 1)},
        {"! BSET 3,$81", "bset #3,*0x81"},
        {"! LDHX #4660", "ldhx #4660"},
        {"! STA 2,SP", "sta 2,s"},
        {Format("! CBEQA #7,A%d", k), Format("cbeqa #7,a%d", k)},
        {Format("! BNE A%d", k), Format("bne a%d", k)},
    };
}

void WriteAsmSources(const fs::path& directory, int quarters) {
    const int groups = 250 * quarters;
    std::string ours, theirs;
    for (int k = 0; k < groups; ++k)
        for (const auto& [basic, sdas] : AsmGroup(k)) {
            ours += basic + "\r\n";
            theirs += sdas + "\n";
        }
    ours += Format("#A%d ! NOP\r\n", groups);
    theirs += Format("a%d: nop\n", groups);
    Write(directory / ("ASM" + std::to_string(quarters) + ".BAS"), ours);
    Write(directory / ("asm" + std::to_string(quarters) + ".asm"), theirs);
}

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_inputs VELCO DIR\n");
        return 2;
    }
    const std::string velco = fs::absolute(argv[1]).string();
    const fs::path directory = argv[2];
    fs::create_directories(directory);
    const int blocks = LargestBlockCount(velco, directory);
    for (int quarters : {1, 2, 4}) {
        Write(directory / ("PROG" + std::to_string(quarters) + ".BAS"), Program(blocks * quarters / 4));
        WriteAsmSources(directory, quarters);
    }
    std::mt19937 random(6808);
    std::string bytes(0x10000, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    for (int quarters : {1, 2, 4})
        Write(directory / ("BYTES" + std::to_string(quarters) + ".BIN"), bytes.substr(0, 0x4000 * quarters));
    Write(directory / "bytes4.first.hex", Hex(bytes.substr(0, 0x8000)));
    Write(directory / "bytes4.second.hex", Hex(bytes.substr(0x8000)));
    return 0;
}
