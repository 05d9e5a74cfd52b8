#include "compile_helpers.h"
#include "driver/build_variants.h"

namespace velco::testing {
namespace {

using Lines = std::vector<std::string>;

CompileOutcome CompileReduced(const std::string& source) { return Compile(source, {}, ReducedBuildOptions(false)); }

TEST(ReducedBuild, AnnouncesItsVersion) {
    EXPECT_TRUE(
        CompileReduced("PRINT").output.starts_with("\nVeltrix/BASIC-Compiler Version 0.84 - 65536 BASIC-Bytes frei\n"));
    EXPECT_TRUE(Compile("PRINT", {}, ReducedBuildOptions(true))
                    .output.starts_with("\nVeltrix/BASIC-Compiler Version 0.84 8086 - 65536 BASIC-Bytes frei\n"));
}

TEST(ReducedBuild, BothVariantsDifferOnlyInTheirBanner) {
    const std::string source = "DEFINE X WORD\nX = 300\nPROC P\nGOTO NOWHERE";
    const std::string report =
        "Zeile 3: 'PROC' ist in dieser Version nicht verfuegbar\n"
        "Zeile 4: Label 'NOWHERE' nicht gefunden\n"
        "2 Fehler gefunden\n";
    EXPECT_EQ(CompileReduced(source).output,
              "\nVeltrix/BASIC-Compiler Version 0.84 - 65536 BASIC-Bytes frei\n" + report);
    EXPECT_EQ(Compile(source, {}, ReducedBuildOptions(true)).output,
              "\nVeltrix/BASIC-Compiler Version 0.84 8086 - 65536 BASIC-Bytes frei\n" + report);
}

TEST(ReducedBuild, ReportsAMissingTargetAsLabel) {
    EXPECT_EQ(CompileReduced("GOTO WEG").messages, (Lines{"Zeile 1: Label 'WEG' nicht gefunden", "1 Fehler gefunden"}));
}

TEST(ReducedBuild, RefusesWhatItLeavesOut) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"PROC P", "Zeile 1: 'PROC' ist in dieser Version nicht verfuegbar"},
        {"FUNCTION F(X)", "Zeile 1: 'FUNCTION' ist in dieser Version nicht verfuegbar"},
        {"ENDPROC", "Zeile 1: 'ENDPROC' ist in dieser Version nicht verfuegbar"},
        {"END FUNC", "Zeile 1: 'END FUNC' ist in dieser Version nicht verfuegbar"},
        {"! LDA #1", "Zeile 1: '!' ist in dieser Version nicht verfuegbar"},
        {"OPTION KIRVA", "Zeile 1: ungueltige Option 'KIRVA' bei OPTION"},
        {"SYS ROUTINE\n#ROUTINE", "Zeile 1: Konstante statt 'ROUTINE' erwartet bei SYS"},
        {"DEFINE W WORD\nW = SYS(ROUTINE)\n#ROUTINE", "Zeile 2: Konstante statt 'ROUTINE' erwartet bei Zuweisung"},
    };
    for (const auto& k : cases) {
        const CompileOutcome outcome = CompileReduced(k.source);
        EXPECT_EQ(outcome.messages, (Lines{k.message, "1 Fehler gefunden"})) << k.source;
        EXPECT_FALSE(outcome.datWritten) << k.source;
    }
}

TEST(ReducedBuild, KeepsEverythingElse) {
    // GOSUB with RETURN, calls of labels, ADD/SUB, pointers, the other options.
    // OPTION JOTTA is level 2: 1 is 27, 2 is 55 02 and 300 only its low byte 55 2C.
    // A is byte 0, the pointer P byte 1; UP is at 27 = $1B.
    //  4 27, 05 00 1B        GOSUB UP(1)
    //  8 55 02, 05 00 1B     UP 2
    // 13 55 2C, 44 00        ADD A, 300 (0x44: a BYTE)
    // 17 16 00, 16 01 24 02  @P = A (load A, load P, write a byte through it)
    // 23 08 10 00            SYS 4096
    // 26 FF                  END
    // 27 19 00               POP A
    // 29 06                  RETURN
    const std::string source =
        "OPTION JOTTA\nDEFINE A BYTE\nDEFINE ^P BYTE\nGOSUB UP(1)\nUP 2\nADD A, 300\n@P = A\nSYS 4096\nEND\n#UP\nPOP "
        "A\nRETURN";
    const std::string code = "27 05 00 1B 55 02 05 00 1B 55 2C 44 00 16 00 16 01 24 02 08 10 00 FF 19 00 06";
    EXPECT_TRUE(CompilesTo(source, code, ReducedBuildOptions(false)));
    EXPECT_TRUE(CompilesTo(source, code));
}

}  // namespace
}  // namespace velco::testing
