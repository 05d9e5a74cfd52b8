// File names with a directory in INCLUDE, TABLE and SYSCODE, from wherever
// velco is started.
#include <gtest/gtest.h>

#include <string>

#include "velco_program_fixture.h"

namespace {

using velco::testing::VelcoProgram;

class VelcoProjectPaths : public VelcoProgram {
protected:
    // A project that names its own folders as the board's tools wrote them.
    void WriteProject() {
        Write("MyProj/Main.Bas",
              "INCLUDE \"LIB\\UTILS.BAS\"\r\nTABLE T \"DATA\\WERTE.TXT\"\r\nSYSCODE \"ASM\\CODE.S19\"\r\nPRINT 1\r\n");
        Write("MyProj/Lib/Utils.bas", "PRINT 2\r\n");
        Write("MyProj/Data/werte.txt", "1 2 3\r\n");
        Write("MyProj/asm/CODE.S19", "S1060100010203F2\r\nS9030000FC\r\n");
    }
};

TEST_F(VelcoProjectPaths, AreFoundFromTheFolderAboveAsFromInside) {
    WriteProject();
    const auto inside = Run("main.bas", "C.UTF-8", VELCO_EXECUTABLE, "MyProj");
    ASSERT_EQ(inside.status, 0) << inside.output;
    const std::string dat = Read("MyProj/MAIN.dat");
    ASSERT_TRUE(RemoveFile("MyProj/MAIN.dat"));

    const auto above = Run("MyProj/Main.Bas");
    EXPECT_EQ(above.output, inside.output);
    EXPECT_EQ(above.status, 0);
    EXPECT_EQ(Read("MyProj/MAIN.dat"), dat);
}

TEST_F(VelcoProjectPaths, AFileFoundFromTheCurrentDirectoryIsTakenFirst) {
    WriteProject();
    Write("LIB/UTILS.BAS", "BAUD X\r\n");  // beside the caller, not in the project
    const auto r = Run("MyProj/Main.Bas");
    EXPECT_EQ(r.status, 255);
    EXPECT_NE(r.output.find("Zeile 1: Konstante statt 'X' erwartet bei BAUD\n"), std::string::npos) << r.output;
}

TEST_F(VelcoProjectPaths, AMissingFileKeepsItsMessage) {
    Write("MyProj/Main.Bas", "INCLUDE \"LIB\\FEHLT.BAS\"\r\n");
    const auto r = Run("MyProj/Main.Bas");
    EXPECT_NE(r.output.find("Zeile 1: Datei 'LIB\\FEHLT.BAS' nicht gefunden bei INCLUDE\n"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.status, 255);
}

}  // namespace
