// The record of what each statement emitted, and the byte code read back
// by the instruction set's table: every byte of the BASIC part belongs to
// exactly one span, and every byte-code span is a whole number of
// instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "compile_helpers.h"
#include "program_corpus.h"
#include "core/code/byte_code.h"
#include "core/code/byte_code_text.h"
#include "driver/build_variants.h"

namespace velco::testing {
namespace {

namespace fs = std::filesystem;

struct Emission {
    int status = -1;
    std::vector<std::uint8_t> image;  // addresses 0 up to the end of the code
    std::vector<EmittedSpan> spans;
    std::vector<SourcePosition> origins;  // by span: where moved code was compiled
    std::vector<StatementPlace> places;   // by statement number, from 1
    std::vector<std::string> files;       // by the index the places name them

    // Where the statement of the span stands.
    const StatementPlace& Place(const EmittedSpan& span) const {
        static const StatementPlace kNowhere;
        return span.source.statement >= 1 && span.source.statement <= places.size() ? places[span.source.statement - 1]
                                                                                    : kNowhere;
    }
};

RunOptions Recording(RunOptions options, Emission& emission) {
    options.recordSpans = true;
    options.onFinish = [&emission](const Compiler& c) {
        emission.image = c.output.image.Slice(0, c.output.image.codeEnd());
        emission.spans = c.output.spans.Spans(c.output.image.codeEnd());
        for (const EmittedSpan& span : emission.spans) emission.origins.push_back(c.output.spans.OriginOf(span.source));
        for (std::uint32_t statement = 1; const StatementPlace* place = c.output.spans.PlaceOf(statement); ++statement)
            emission.places.push_back(*place);
        for (std::size_t i = 0; i < c.sourceFiles.size(); ++i)
            emission.files.push_back(c.sourceFiles[static_cast<int>(i)].name);
    };
    return options;
}

Emission CompileRecorded(const std::string& source, const std::map<std::string, std::string>& otherFiles = {}) {
    Emission emission;
    emission.status = Compile(source, otherFiles, Recording({}, emission)).status;
    return emission;
}

class EveryProgram : public ::testing::TestWithParam<ProgramCase> {};

void CheckSpans(const Emission& emission) {
    ASSERT_FALSE(emission.spans.empty());
    std::uint32_t next = ProgramImage::kCodeStart;
    for (const EmittedSpan& span : emission.spans) {
        ASSERT_EQ(span.start, next) << "a gap or an overlap before this span";
        ASSERT_LT(span.start, span.end);
        if (span.source.statement != 0) {
            ASSERT_LT(static_cast<std::size_t>(emission.Place(span).where.file), emission.files.size());
        }
        next = span.end;
        if (span.source.kind != SpanKind::kByteCode) continue;
        const std::span<const std::uint8_t> bytes(emission.image.data() + span.start, span.end - span.start);
        std::uint32_t covered = 0;
        for (const DecodedInstruction& decoded : DecodeByteCode(bytes, span.start)) {
            EXPECT_TRUE(decoded.complete) << "line " << emission.Place(span).where.mainLine << ":\n"
                                          << ByteCodeText(bytes, span.start);
            covered += decoded.length;
        }
        EXPECT_EQ(covered, span.end - span.start);
    }
    EXPECT_EQ(next, emission.image.size()) << "the spans end before the code";
    // The program ends with the END bytes the driver adds.
    EXPECT_EQ(emission.spans.back().source.statement, 0u);
    EXPECT_EQ(emission.image.back(), 0xFF);
}

TEST_P(EveryProgram, SpansCoverTheBasicPartOnceAndDecodeWhole) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced build" : "full build");
        MemoryFileSystem files;
        AddTree(files, GetParam().dir);
        Emission emission;
        std::ostringstream out;
        const RunOptions options = reduced ? ReducedBuildOptions(false) : FullBuildOptions();
        emission.status = RunCompiler(GetParam().file, out, files, Recording(options, emission));
        if (emission.status != 0) continue;  // a program with errors leaves no .dat to account for
        CheckSpans(emission);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, ::testing::ValuesIn(GoldenAndExamplePrograms()), CaseName);

// The kinds and places of what a program emits.
TEST(EmittedSpans, KindsFollowTheStatements) {
    const Emission e = CompileRecorded("INLASM\n! NOP\n! DB 1, 2\nTABLE T BYTE 7, 8 TABEND\nEND");
    ASSERT_EQ(e.status, 0);
    ASSERT_EQ(e.spans.size(), 6u);
    const SpanKind kinds[] = {SpanKind::kByteCode,  SpanKind::kMachineCode, SpanKind::kTableData,
                              SpanKind::kTableData, SpanKind::kByteCode,    SpanKind::kByteCode};
    const std::uint32_t starts[] = {4, 5, 6, 8, 10, 11};
    const std::uint32_t lines[] = {1, 2, 3, 4, 5};
    for (std::size_t i = 0; i < e.spans.size(); ++i) {
        EXPECT_EQ(e.spans[i].source.kind, kinds[i]) << i;
        EXPECT_EQ(e.spans[i].start, starts[i]) << i;
        if (i < 5) {
            EXPECT_EQ(e.Place(e.spans[i]).where.mainLine, lines[i]) << i;
        }
    }
    EXPECT_EQ(e.spans.back().end, 12u);  // END, END of the program (the count is even)
}

TEST(EmittedSpans, TheForHeaderIsRecordedBehindTheBodyAsMoved) {
    // 1: 27 19 00 (I = 1); 2: 16 00 1E 26 (PRINT I); 3: 55 03 4A 00 00 0F 27 4C 00 00 07 (moved)
    const Emission e = CompileRecorded("DEFINE I BYTE\nFOR I = 1 TO 3\nPRINT I\nNEXT I");
    ASSERT_EQ(e.status, 0);
    ASSERT_EQ(e.spans.size(), 4u);
    EXPECT_EQ(e.spans[0].start, 4u);
    EXPECT_EQ(e.spans[0].end, 7u);
    EXPECT_EQ(e.Place(e.spans[0]).where.mainLine, 2u);
    EXPECT_EQ(e.spans[1].end, 11u);
    EXPECT_EQ(e.Place(e.spans[1]).where.mainLine, 3u);
    EXPECT_EQ(e.spans[2].start, 11u);
    EXPECT_EQ(e.spans[2].end, 22u);
    EXPECT_EQ(e.Place(e.spans[2]).where.mainLine, 4u);
    EXPECT_EQ(e.spans[2].source.origin, SpanOrigin::kMoved);
    EXPECT_EQ(e.origins[2].mainLine, 2u);
}

TEST(EmittedSpans, OnIndexCopiesAreMarkedCopied) {
    // Per label: load X (2), constant (1), EQ, JUMPF (3), JUMP (3) = 10 bytes.
    const Emission e = CompileRecorded("DEFINE X BYTE\n#A\n#B\nON X GOTO A, B");
    ASSERT_EQ(e.status, 0);
    std::vector<SpanOrigin> origins;
    for (const EmittedSpan& span : e.spans)
        if (span.source.statement != 0 && e.Place(span).where.mainLine == 4) origins.push_back(span.source.origin);
    EXPECT_EQ(origins, (std::vector<SpanOrigin>{SpanOrigin::kCompiled, SpanOrigin::kCopied, SpanOrigin::kCompiled}));
}

TEST(EmittedSpans, StatementsOfOneLineAndIncludedFilesAreApart) {
    const Emission e = CompileRecorded("PAUSE 1 : PAUSE 2\nINCLUDE \"SUB.BAS\"\nPAUSE 3", {{"SUB.BAS", "PAUSE 4\r\n"}});
    ASSERT_EQ(e.status, 0);
    ASSERT_EQ(e.spans.size(), 5u);
    EXPECT_NE(e.spans[0].source.statement, e.spans[1].source.statement);
    EXPECT_EQ(e.Place(e.spans[0]).where.mainLine, e.Place(e.spans[1]).where.mainLine);
    EXPECT_EQ(e.files[static_cast<std::size_t>(e.Place(e.spans[2]).where.file)], "SUB.BAS");
    EXPECT_EQ(e.files[static_cast<std::size_t>(e.Place(e.spans[3]).where.file)], "PROG.BAS");
    EXPECT_EQ(e.Place(e.spans[3]).where.mainLine, 3u);
    EXPECT_EQ(e.Place(e.spans[2]).where.mainLine, 2u);  // the INCLUDE's line
    EXPECT_EQ(e.Place(e.spans[2]).where.line, 1u);      // the line in SUB.BAS
    EXPECT_EQ(e.Place(e.spans[1]).filePosition, 0u);
    EXPECT_GT(e.Place(e.spans[3]).filePosition, 0u);
}

// The instruction set holds every opcode the compiler's statements and
// expressions emit, by the interpreter's list of opcodes.
TEST(InstructionSet, HoldsEveryOpcodeOfTheInterpreterOnce) {
    const std::set<unsigned> expected = {
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12,
        0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24,
        0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36,
        0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,
        0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x64, 0x65, 0xFF};
    std::set<unsigned> codes;
    std::set<std::string_view> names;
    for (const Instruction& row : InstructionSet()) {
        codes.insert(row.code);
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(&InstructionOf(row.op), &row) << row.name;
    }
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(InstructionSet().size(), expected.size() + 1);  // 0x24 has two meanings
}

struct DecodeCase {
    std::string label;
    std::string hex;
    std::string text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.hex; }

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, GivesTheInstructionsAsText) {
    const auto bytes = Hex(GetParam().hex);
    EXPECT_EQ(ByteCodeText(bytes, 4), GetParam().text);
}

// Bytes as the interpreter's documentation gives them for these programs.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decoding,
    ::testing::Values(
        // A + 2 * B > 300 OR NOT A (A a BYTE at 0, B a WORD at 1)
        DecodeCase{"Expression", "16 00 55 02 17 01 35 33 14 01 2C 3C 16 00 28 2B",
                   "0004  16 00             LOAD.BYTE 0\n"
                   "0006  55 02             PUSH.B $02\n"
                   "0008  17 01             LOAD.WORD 1\n"
                   "000A  35                MUL\n"
                   "000B  33                ADD\n"
                   "000C  14 01 2C          PUSH.W $012C\n"
                   "000F  3C                GT\n"
                   "0010  16 00             LOAD.BYTE 0\n"
                   "0012  28                NOT\n"
                   "0013  2B                OR\n"},
        DecodeCase{"HandshakeAndPointer", "24 01 27 16 03 24 03",
                   "0004  24 01             HANDSHAKE $01\n"
                   "0006  27                PUSH.1\n"
                   "0007  16 03             LOAD.BYTE 3\n"
                   "0009  24 03             POINTER WRITE.WORD\n"},
        DecodeCase{"StringsAndFiles", "1F 41 22 00 46 06 1A 02",
                   "0004  1F 41 22 00       PRINT.STR \"A\\x22\"\n"
                   "0008  46 06             FILE READ\n"
                   "000A  1A 02             STORE.WORD 2\n"},
        DecodeCase{"LoopAndJumps", "4A 00 00 20 4D 01 00 04 03 00 04",
                   "0004  4A 00 00 20       FOR.TEST.BYTE 0, @0020\n"
                   "0008  4D 01 00 04       FOR.STEP.WORD 1, @0004\n"
                   "000C  03 00 04          JUMP @0004\n"},
        DecodeCase{"NoOpcodeAndCutShort", "99 14 01", "0004  99                ?\n0005  14 01             PUSH.W ?\n"},
        DecodeCase{"LongString", "1F 41 42 43 44 45 00", "0004  1F 41 42 43 ..    PRINT.STR \"ABCDE\"\n"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.label; });

TEST(Decoding, MarksAnOperandCutShortAsIncomplete) {
    const auto bytes = Hex("17");
    const auto decoded = DecodeByteCode(bytes, 4);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_FALSE(decoded[0].complete);
    EXPECT_EQ(decoded[0].length, 1u);
    EXPECT_EQ(decoded[0].instruction->op, Op::kLoadWord);
}

}  // namespace
}  // namespace velco::testing
