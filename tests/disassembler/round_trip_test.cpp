// korv --list --asm against the assembler and linker: the source korv
// writes for a program must give exactly the loaded bytes at their
// addresses again, through sdas6808 and sdld6808 (package sdcc). Programs:
// the example's S-records, C compiled by sdcc -mhc08, the SYS areas and
// inline code of velco's examples, and random images.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "assembler_source.h"
#include "code_analysis.h"
#include "program_file.h"
#include "record_file.h"
#include "temp_directory.h"

namespace korv {
namespace {

using testing::TempDirectory;

int RunShell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RoundTrip : public ::testing::Test {
protected:
    // The source for the loaded bytes, assembled and linked; true when the
    // linker's bytes are exactly the loaded ones.
    ::testing::AssertionResult Holds(const MemoryImage& memory, const LoadedFile& file, const AnalysisInput& given,
                                     const std::string& what) {
        AnalysisInput input = given;
        input.memory = &memory;
        input.regions = file.regions;
        const CodeAnalysis analysis(input);
        const std::string source = AssemblerSource(analysis, memory, file, what);
        directory_.Write("p.s", source);
        const std::string dir = directory_.Path().string();
        const std::string command = "cd '" + dir + "' && rm -f p.ihx && sdas6808 -o p.rel p.s >tools.log 2>&1 && " +
            "sdld6808 -i p.ihx p.rel >>tools.log 2>&1";
        if (RunShell(command) != 0) {
            std::ifstream log(directory_.Path() / "tools.log");
            std::stringstream text;
            text << log.rdbuf();
            return ::testing::AssertionFailure() << what << ": the tools refuse the source:\n"
                                                 << text.str() << "\n"
                                                 << source.substr(0, 4000);
        }
        std::ifstream hex(directory_.Path() / "p.ihx", std::ios::binary);
        const Result<RecordImage> image = ReadRecordFile(hex, RecordFormat::IntelHex, "p.ihx");
        if (!image) return ::testing::AssertionFailure() << what << ": " << image.Failure();
        std::bitset<MemoryImage::kSize> loaded;
        for (const Region& region : file.regions)
            for (std::uint32_t a = region.first; a <= region.last; ++a) loaded[a] = true;
        for (std::uint32_t a = 0; a < MemoryImage::kSize; ++a) {
            if (loaded[a] != image->given[a] || (loaded[a] && image->bytes[a] != memory.At(a)))
                return ::testing::AssertionFailure()
                    << what << ": address " << std::hex << a << " loaded " << loaded[a] << " byte " << int(memory.At(a))
                    << ", assembled " << image->given[a] << " byte " << int(image->bytes[a]) << "\n"
                    << source.substr(0, 4000);
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult FileHolds(const std::filesystem::path& path, std::optional<std::uint32_t> origin = {},
                                         std::optional<std::uint16_t> uprogbase = {}) {
        MemoryImage memory;
        const Result<LoadedFile> file =
            LoadProgramFile(path, path.string(), FileFormat::Detect, origin, memory, uprogbase);
        if (!file) return ::testing::AssertionFailure() << file.Failure();
        AnalysisInput input;
        if (file->startRecord) input.entries.push_back(*file->startRecord);
        return Holds(memory, *file, input, path.filename().string());
    }

    TempDirectory directory_;
    TempDirectory work_;
};

TEST_F(RoundTrip, TheExampleMachineCode) { EXPECT_TRUE(FileHolds(EXAMPLES_DIR "/SUMME.S19")); }

// Every addressing mode, the prefix page and the forms the assembler would
// shorten, as one hand-written program with data between the code.
TEST_F(RoundTrip, EveryFormOfTheAssembler) {
    const std::string program =
        "\t.area CODE (ABS)\n\t.org 0xe000\n"
        "start:\tldhx #0x0140\n\ttxs\n\tlda #0x10\n\tsta *0x80\n\tsta 0x0081\n\tlda 0x10,x\n\tlda ,x\n"
        "\tlda 0x1234,x\n\tlda 2,s\n\tlda 0x1234,s\n\tbrset #3,*0x80,start\n\tbset #1,*0x40\n"
        "\tmov *0x80,*0x81\n\tmov #5,*0x80\n\tmov *0x80,x+\n\tmov ,x+,*0x80\n\tcbeq *0x80,start\n"
        "\tcbeqa #5,start\n\tcbeq ,x+,start\n\tcbeq 5,x+,start\n\tcbeq 5,s,start\n\tdbnz *0x80,start\n"
        "\tdbnzx start\n\tdbnz 5,x,start\n\tdbnz ,x,start\n\tdbnz 5,s,start\n\taix #-5\n\tais #-128\n"
        "\tjsr sub\n\tbsr sub\n\tjsr ,x\n\tjsr 0x10,x\n\tbrn start\n\tswi\n\twait\n\tstop\n\tbra skip\n"
        "\t.ascii \"Hallo, Welt\"\n\t.db 0x22, 0, 1, 2\n"
        "skip:\tlda 0x0010,x\n"           // assembled as IX1: stays IX1
        "\t.db 0xd6, 0x00, 0x10\n"        // an IX2 with offset $0010: written as data
        "\t.db 0x9e, 0xd6, 0x00, 0x02\n"  // an SP2 with offset $0002
        "\tjmp table\n"
        "sub:\trts\n"
        "table:\t.dw start, sub\n"
        "\t.org 0xfffc\n\t.dw sub\n\t.dw start\n";
    directory_.Write("in.s", program);
    const std::string dir = directory_.Path().string();
    ASSERT_EQ(
        RunShell("cd '" + dir + "' && sdas6808 -o in.rel in.s >in.log 2>&1 && sdld6808 -i in.ihx in.rel >>in.log 2>&1"),
        0)
        << "sdas6808 and sdld6808 (Debian package sdcc) are needed";
    EXPECT_TRUE(FileHolds(directory_.Path() / "in.ihx"));
}

// Names from the user's files that the assembler cannot take: registers,
// mnemonics, a leading digit, other characters, and two that become one.
TEST_F(RoundTrip, NamesTheAssemblerCannotTakeAreChanged) {
    MemoryImage memory;
    // e000 jsr e00a / bra e000 / e005 jmp e00b / e008 bra e009 (inside) / e00a rts / e00b rts
    const std::vector<std::uint8_t> code = {0xCD, 0xE0, 0x0A, 0x20, 0xFB, 0xCC, 0xE0, 0x0B, 0x20, 0xFF, 0x81, 0x81};
    for (std::size_t i = 0; i < code.size(); ++i) memory.Set(0xE000 + static_cast<std::uint32_t>(i), code[i]);
    LoadedFile file;
    file.regions.push_back({0xE000, 0xE00B});
    SymbolTable symbols;
    symbols.Add({{"A", 0xE000},
                 {"lda", 0xE003},
                 {"1st", 0xE005},
                 {"a.b$c", 0xE00A},
                 {"a_b_c", 0xE00B},
                 {"x", 0x0080},
                 {"S", 0xE009},
                 {std::string(60, 'n') + "1", 0x0081},
                 {std::string(60, 'n') + "2", 0x0082}});
    AnalysisInput input;
    input.entries = {0xE000, 0xE008};  // the bra at e008 goes into its own operand
    input.symbols = &symbols;
    EXPECT_TRUE(Holds(memory, file, input, "names"));
    input.memory = &memory;
    input.regions = file.regions;
    const CodeAnalysis analysis(input);
    const std::string source = AssemblerSource(analysis, memory, file, "names");
    const std::string longName = std::string(48, 'n');
    for (const std::string& line :
         {std::string("A_:"), std::string("lda_:"), std::string("_1st:"), std::string("a_b_c:"),
          std::string("a_b_c_2:"), std::string("\tjsr\ta_b_c\n"), std::string("S_ = 0xe009"),
          "\n" + longName + " = 0x0081", "\n" + longName + "_2 = 0x0082"})
        EXPECT_NE(source.find(line), std::string::npos) << line << "\n" << source;
    // The name as given stays in a comment, before who jumps there.
    EXPECT_NE(source.find("A_:                                     ; A - Sprung von e003\n"), std::string::npos)
        << source;
}

// C compiled by SDCC for the 68HC08: its start-up code, library calls,
// tables and the vector.
TEST_F(RoundTrip, CompiledC) {
    const char* programs[] = {
        "static const unsigned char tab[] = {1, 2, 3, 4, 5, 6, 7, 8};\n"
        "static const char hello[] = \"Hallo Welt\";\n"
        "volatile unsigned char out;\n"
        "static unsigned char pick(unsigned char i) { return tab[i & 7] + hello[i % 10]; }\n"
        "void main(void) { unsigned char i; for (i = 0;; ++i) out = pick(i); }\n",
        "volatile unsigned int a, b; volatile long l;\n"
        "unsigned int mul(unsigned int x, unsigned int y) { return x * y; }\n"
        "long div(long x, long y) { return x / y; }\n"
        "void main(void) { for (;;) { a = mul(a, b); l = div(l, a + 1); switch (a & 7) {\n"
        "  case 0: b = 1; break; case 1: b = 7; break; case 2: b = 9; break; case 3: b = 11; break;\n"
        "  case 4: b = 13; break; case 5: b = 2; break; default: b = 0; } } }\n",
    };
    int n = 0;
    for (const char* program : programs) {
        const std::string name = "c" + std::to_string(n++);
        directory_.Write(name + ".c", program);
        const std::string dir = directory_.Path().string();
        ASSERT_EQ(RunShell("cd '" + dir + "' && sdcc -mhc08 --out-fmt-ihx " + name + ".c >" + name + ".log 2>&1"), 0)
            << "sdcc -mhc08 (Debian package sdcc) is needed";
        EXPECT_TRUE(FileHolds(directory_.Path() / (name + ".ihx"))) << name;
    }
}

// velco's examples: the SYS bytes at their address, the inline code in the
// BASIC bytes at UPROGBASE.
TEST_F(RoundTrip, VelcoSysAreasAndInlineCode) {
    for (const char* example : {"SYSCODE.BAS", "INLINE.BAS"}) {
        const std::string dir = work_.Path().string();
        ASSERT_EQ(RunShell("cp " EXAMPLES_DIR "/*.BAS " EXAMPLES_DIR "/*.S19 '" + dir + "' && cd '" + dir + "' && " +
                           VELCO_PATH + " " + example + " >/dev/null 2>&1"),
                  0)
            << example;
        const std::string dat = std::string(example).substr(0, std::string(example).size() - 4) + ".dat";
        EXPECT_TRUE(FileHolds(work_.Path() / dat, 0x0101, 0x8000)) << example;
    }
}

// Random bytes in random regions, with random vectors: whatever the flow
// finds and however paths overlap, the bytes come back.
TEST_F(RoundTrip, RandomImages) {
    std::mt19937 random(26);
    constexpr int kImages = 1000;
    for (int image = 0; image < kImages; ++image) {
        MemoryImage memory;
        LoadedFile file;
        std::bitset<MemoryImage::kSize> loaded;
        // Now and then all 64 KB, else up to three regions.
        const bool full = image % 500 == 0;
        const int regions = full ? 1 : 1 + static_cast<int>(random() % 3);
        for (int r = 0; r < regions; ++r) {
            const std::uint32_t size = full ? MemoryImage::kSize : 1 + random() % (image % 100 == 0 ? 4096 : 200);
            const std::uint32_t first = full ? 0 : random() % (MemoryImage::kSize - size);
            for (std::uint32_t a = first; a < first + size; ++a) {
                loaded[a] = true;
                memory.Set(a, static_cast<std::uint8_t>(random()));
            }
        }
        // Vectors into the loaded bytes now and then.
        if (image % 2 == 0) {
            std::vector<std::uint32_t> inside;
            for (std::uint32_t a = 0; a < 0xFFDC; ++a)
                if (loaded[a]) inside.push_back(a);
            for (std::uint32_t v = 0xFFF8 + (random() % 4) * 2; v < MemoryImage::kSize; v += 2) {
                const std::uint32_t target = inside.empty() ? 0 : inside[random() % inside.size()];
                memory.Set(v, static_cast<std::uint8_t>(target >> 8));
                memory.Set(v + 1, static_cast<std::uint8_t>(target));
                loaded[v] = loaded[v + 1] = true;
            }
        }
        for (std::uint32_t a = 0; a < MemoryImage::kSize; ++a) {
            if (!loaded[a]) continue;
            if (!file.regions.empty() && a > 0 && loaded[a - 1])
                file.regions.back().last = static_cast<std::uint16_t>(a);
            else
                file.regions.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(a)});
        }
        AnalysisInput input;
        input.entries.push_back(file.regions.front().first);
        ASSERT_TRUE(Holds(memory, file, input, "random image " + std::to_string(image)));
    }
}

}  // namespace
}  // namespace korv
