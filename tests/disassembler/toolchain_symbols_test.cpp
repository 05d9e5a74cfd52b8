// Names read from the files that real tools write: velco's PROG.sym for the
// machine code of a compiled program, shown where the routines are.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "symbol_file.h"
#include "temp_directory.h"
#include "viewer_test_support.h"

namespace korv {
namespace {

using testing::DefaultSetup;
using testing::TempDirectory;
using testing::ViewerTest;

int RunShell(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The BASIC part of a .dat file: "CCTRL-BASIC", the byte count, the bytes
// as decimal numbers (the program's bytes from address 4 on).
std::vector<std::uint8_t> DatBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string header;
    std::size_t count = 0;
    in >> header >> count;
    std::vector<std::uint8_t> bytes;
    for (unsigned value = 0; bytes.size() < count && in >> value;) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

class VelcoSymbols : public ViewerTest {};

// examples/INLINE.BAS puts its byte code at UPROGBASE = $8000 and its
// variables from URAMBASE = $0080 (WERT, RUNDEN); the machine code of its
// routines VERDOPPLE and WARTE follows END. Loaded where the board holds
// it, with the names velco -l wrote, the routines read as their source.
TEST_F(VelcoSymbols, CompiledProgramShowsItsLabelsAndVariables) {
    TempDirectory directory;
    std::filesystem::copy_file(EXAMPLES_DIR "/INLINE.BAS", directory.Path() / "INLINE.BAS");
    ASSERT_EQ(RunShell("cd " + Quoted(directory.Path()) + " && " + Quoted(VELCO_PATH) + " -l INLINE.BAS"), 0);
    const std::vector<std::uint8_t> bytes = DatBytes(directory.Path() / "INLINE.dat");
    ASSERT_EQ(bytes.size(), 48u);
    for (std::size_t i = 0; i < bytes.size(); ++i) memory_.Set(static_cast<std::uint32_t>(0x8004 + i), bytes[i]);

    const Result<std::vector<NamedAddress>> names = LoadSymbolFile(directory.Path() / "INLINE.sym", "INLINE.sym");
    ASSERT_TRUE(names) << names.Failure();
    SymbolTable symbols;
    symbols.Add(*names);
    ViewerSetup setup = DefaultSetup();
    setup.origin = 0x8004;
    setup.startAddress = 0x8004;
    setup.fileSize = bytes.size();
    setup.symbols = &symbols;
    Start(setup);

    Enter("u verdopple");
    const char* routine[] = {
        "VERDOPPLE:",
        "8022 : b680     lda $80 <WERT>",
        "8024 : 48       lsla",
        "8025 : 2402     bcc $8029 <VERDOPPLE_OK>",
        "8027 : a6ff     lda #$ff",
        "VERDOPPLE_OK:",
        "8029 : b780     sta $80 <WERT>",
        "802b : 81       rts",
        "",
        "WARTE:",
        "802c : be81     ldx $81 <RUNDEN>",
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Row(2 + i), routine[i]) << "row " << 2 + i;

    Enter("u warte_schleife");
    EXPECT_EQ(Row(2), "WARTE_SCHLEIFE:");
    EXPECT_EQ(Row(3), "802e : 9d       nop");
    EXPECT_EQ(Row(4), "802f : 5bfd     dbnzx $802e <WARTE_SCHLEIFE>");
    EXPECT_EQ(Row(5), "8031 : 81       rts");
}

}  // namespace
}  // namespace korv
