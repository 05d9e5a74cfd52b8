#include "compile_helpers.h"
#include "driver/build_variants.h"

namespace velco::testing {
namespace {

using Lines = std::vector<std::string>;

CompileOutcome CompileReduced(const std::string& source) { return Compile(source, {}, ReducedBuildOptions(false)); }

TEST(ReducedBuild, AnnouncesItsVersion) {
    EXPECT_TRUE(CompileReduced("PRINT").output.starts_with(
        "\nVeltrix/BASIC-Compiler Version 0.84 - 65536 BASIC-Bytes frei\n"));
    EXPECT_TRUE(Compile("PRINT", {}, ReducedBuildOptions(true))
                    .output.starts_with("\nVeltrix/BASIC-Compiler Version 0.84 8086 - 65536 BASIC-Bytes frei\n"));
}

TEST(ReducedBuild, BothVariantsDifferOnlyInTheirBanner) {
    RunOptions plain = ReducedBuildOptions(false);
    RunOptions for8086 = ReducedBuildOptions(true);
    EXPECT_NE(plain.bannerPrefix, for8086.bannerPrefix);
    for8086.bannerPrefix = plain.bannerPrefix;
    const std::string source = "DEFINE X WORD\nX = 300\nPROC P\nGOTO NOWHERE";
    EXPECT_EQ(Compile(source, {}, plain).output, Compile(source, {}, for8086).output);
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
    const std::string source =
        "OPTION JOTTA\nDEFINE A BYTE\nDEFINE ^P BYTE\nGOSUB UP(1)\nUP 2\nADD A, 300\n@P = A\nSYS 4096\nEND\n#UP\nPOP A\nRETURN";
    const CompileOutcome full = Compile(source);
    const CompileOutcome reduced = CompileReduced(source);
    EXPECT_EQ(full.status, 0) << full.output;
    EXPECT_EQ(reduced.status, 0) << reduced.output;
    EXPECT_EQ(reduced.dat, full.dat);
}

}  // namespace
}  // namespace velco::testing
