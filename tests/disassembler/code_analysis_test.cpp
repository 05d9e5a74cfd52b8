// The code analysis and korv's analysed listing: what the flow reaches is
// code, the rest data; names and cross references; the info file.
#include <gtest/gtest.h>

#include <sstream>

#include "analysed_listing.h"
#include "code_analysis.h"
#include "info_file.h"
#include "test_support.h"
#include "viewer_test_support.h"

namespace korv {
namespace {

using testing::MemoryWith;
using testing::ShippedMnemonics;

//   e000 cd e0 0a   jsr sub
//   e003 20 fb      bra e000
//   e005 48 61 6c 6c 6f   "Hallo" (after the bra: never reached)
//   e00a 81         rts (sub)
//   e00b 01 02      two bytes nobody reaches
//   fffe e0 00      the reset vector
const std::vector<std::uint8_t> kProgram = {0xCD, 0xE0, 0x0A, 0x20, 0xFB, 'H', 'a', 'l', 'l', 'o', 0x81, 0x01, 0x02};

struct Analysed {
    MemoryImage memory;
    LoadedFile file;
    InfoFile info;
    std::unique_ptr<CodeAnalysis> analysis;
    std::string listing;

    Analysed(const std::vector<std::uint8_t>& bytes, std::uint16_t at, bool vector, const InfoFile& infoFile = {},
             std::vector<std::uint16_t> entries = {})
        : memory(MemoryWith(at, bytes)), info(infoFile) {
        file.regions.push_back({at, static_cast<std::uint16_t>(at + bytes.size() - 1)});
        if (vector) {
            memory.Set(0xFFFE, at >> 8);
            memory.Set(0xFFFF, at & 0xFF);
            file.regions.push_back({0xFFFE, 0xFFFF});
        }
        AnalysisInput input;
        input.memory = &memory;
        input.regions = file.regions;
        input.entries = std::move(entries);
        input.info = &info;
        analysis = std::make_unique<CodeAnalysis>(input);
        static const InstructionDecoder decoder(ShippedMnemonics());
        listing = AnalysedProgramListing(AnalysedListing(*analysis, decoder, memory), file, {}, {});
    }
};

TEST(CodeAnalysis, FromTheResetVectorCodeAndDataWithNamesAndReferences) {
    const Analysed a(kProgram, 0xE000, true);
    EXPECT_EQ(a.listing,
              "reset:\n"
              "e000 : cde00a   jsr sub_E00A            ; Sprung von e003, fffe\n"
              "e003 : 20fb     bra reset\n"
              "\n"
              "e005 : 48616c6c6f db \"Hallo\"\n"
              "sub_E00A:\n"
              "e00a : 81       rts                     ; Aufruf von e000\n"
              "\n"
              "e00b : 0102     db $01,$02\n"
              "\n"
              "fffe : e000     dw reset\n");
    EXPECT_EQ(a.analysis->Role(0xE000), ByteRole::Instruction);
    EXPECT_EQ(a.analysis->Role(0xE005), ByteRole::Text);
    EXPECT_EQ(a.analysis->Role(0xFFFE), ByteRole::Word);
    EXPECT_EQ(a.analysis->Names().AddressOf("SUB_e00a"), 0xE00A);  // found whatever the case
}

TEST(CodeAnalysis, WithoutAnEntryNothingIsCodeButTheFirstByteOn) {
    // No vector, no start: korv begins at the first loaded byte.
    const Analysed a({0x9D, 0x81, 0x01}, 0x1000, false);
    EXPECT_EQ(a.listing, "1000 : 9d       nop\n1001 : 81       rts\n\n1002 : 01       db $01\n");
    // A start that is loaded is the entry; what the flow misses is data.
    const Analysed b({0x01, 0x9D, 0x81}, 0x1000, false, {}, {0x1001});
    EXPECT_EQ(b.listing, "1000 : 01       db $01\nL_1001:\n1001 : 9d       nop\n1002 : 81       rts\n\n");
}

TEST(CodeAnalysis, PathsThatOverlapKeepTheFirstAndEndsOfPaths) {
    // e000 lda #$81 (a6 81), e002 bra e001 (20 fd): e001 is inside the
    // lda, which the first path decoded; it keeps its name, as an address
    // that starts no line (the assembler source makes it an equate).
    const Analysed a({0xA6, 0x81, 0x20, 0xFD}, 0xE000, true);
    EXPECT_EQ(a.analysis->Role(0xE001), ByteRole::Inside);
    ASSERT_NE(a.analysis->NameAt(0xE001), nullptr);
    EXPECT_EQ(*a.analysis->NameAt(0xE001), "L_E001");
    EXPECT_FALSE(a.analysis->StartsItem(0xE001));

    // An indexed jump ends the path; an undefined opcode is no code; an
    // instruction that would run past the loaded bytes is not code either.
    const Analysed b({0xFC, 0x9D}, 0xE000, true);
    EXPECT_EQ(b.analysis->Role(0xE001), ByteRole::Byte);
    const Analysed c({0x9D, 0x32}, 0xE000, true);
    EXPECT_EQ(c.analysis->Role(0xE001), ByteRole::Byte);
    const Analysed d({0x9D, 0xC6, 0x00}, 0xE000, true);
    EXPECT_EQ(d.analysis->Role(0xE001), ByteRole::Byte);
}

TEST(CodeAnalysis, CodeFromOneVectorStopsAtTheWordsOfTheOthers) {
    // ffd8..ffda three nops and at ffdb an lda # whose operand would be the
    // first byte of the vector at ffdc; the vectors ffdc..fffc each point
    // at ffd8, reset at fffe too. The flow from reset runs through the nops
    // and stops before the lda: the bytes of every vector are its word.
    std::vector<std::uint8_t> bytes = {0x9D, 0x9D, 0x9D, 0xA6};
    for (std::uint32_t a = 0xFFDC; a < 0xFFFE; a += 2) bytes.insert(bytes.end(), {0xFF, 0xD8});
    const Analysed a(bytes, 0xFFD8, true);
    EXPECT_EQ(a.analysis->Role(0xFFDA), ByteRole::Instruction);
    EXPECT_EQ(a.analysis->Role(0xFFDB), ByteRole::Byte);
    for (std::uint32_t at = 0xFFDC; at <= 0xFFFE; at += 2) {
        SCOPED_TRACE(at);
        EXPECT_EQ(a.analysis->Role(static_cast<std::uint16_t>(at)), ByteRole::Word);
        EXPECT_EQ(a.analysis->ItemLength(static_cast<std::uint16_t>(at)), 2);
    }
    std::uint32_t at = 0xFFD8;
    while (at <= 0xFFFF && a.analysis->StartsItem(static_cast<std::uint16_t>(at)))
        at += static_cast<std::uint32_t>(a.analysis->ItemLength(static_cast<std::uint16_t>(at)));
    EXPECT_EQ(at, 0x10000u) << "the items tile the loaded bytes; the tiling stops at " << std::hex << at;
}

TEST(CodeAnalysis, InfoFileDeclaresDataTablesLabelsAndComments) {
    std::istringstream text(
        "# a jump table after an indexed jump\n"
        "entry e000\n"
        "jumptable e001-e004\n"
        "label e005 eins   # a name\n"
        "comment e005 die erste Routine\n"
        "text e007-e008\n"
        "BYTES e009\n");
    const Result<InfoFile> info = ReadInfoFile(text, "p.info");
    ASSERT_TRUE(info) << info.Failure();
    // e000 jmp ,x / e001 .dw e005, e006 / e005 rts / e006 rts / e007 "ab" / e009 nop as a byte.
    const Analysed a({0xFC, 0xE0, 0x05, 0xE0, 0x06, 0x81, 0x81, 'a', 'b', 0x9D}, 0xE000, false, *info);
    EXPECT_EQ(a.listing,
              "L_E000:\n"
              "e000 : fc       jmp ,x\n"
              "\n"
              "e001 : e005     dw eins\n"
              "e003 : e006     dw L_E006\n"
              "eins:\n"
              "e005 : 81       rts                     ; die erste Routine - Sprung von e001\n"
              "\n"
              "L_E006:\n"
              "e006 : 81       rts                     ; Sprung von e003\n"
              "\n"
              "e007 : 6162     db \"ab\"\n"
              "e009 : 9d       db $9d\n");
}

TEST(InfoFile, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* failure;
    };
    const Case cases[] = {
        {"code e000-e0ff\nfoo e000\n",
         "Zeile 2: erwartet wird code, bytes, words, text, jumptable, entry, label oder comment statt 'foo'"},
        {"code\n", "Zeile 1: die Adresse fehlt"},
        {"code e100-e000\n", "Zeile 1: das Ende des Bereichs liegt vor seinem Anfang"},
        {"entry zz\n", "Zeile 1: ungueltige Adresse 'zz'"},
        {"\n\nentry e000 e001\n", "Zeile 3: nach der Adresse steht noch 'e001'"},
        {"label e000 1abc\n", "Zeile 1: kein gueltiger Name: '1abc'"},
        {"label e000\n", "Zeile 1: kein gueltiger Name: ''"},
        {"comment e000   # nothing\n", "Zeile 1: der Kommentar fehlt"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        const Result<InfoFile> info = ReadInfoFile(in, "p.info");
        ASSERT_FALSE(info) << c.text;
        std::string failure = info.Failure();
        std::erase(failure, '\n');
        EXPECT_EQ(failure, std::string("Fehler in der Info-Datei p.info, ") + c.failure + " ") << c.text;
    }
    std::istringstream fine("\xEF\xBB\xBF# korv\r\ncode $e000-0xe0ff\r\n\r\nwords fffe-ffff\n");
    const Result<InfoFile> info = ReadInfoFile(fine, "p.info");
    ASSERT_TRUE(info) << info.Failure();
    ASSERT_EQ(info->ranges.size(), 2u);
    EXPECT_EQ(info->ranges[0].first, 0xE000);
    EXPECT_EQ(info->ranges[0].last, 0xE0FF);
    EXPECT_EQ(info->ranges[1].kind, InfoRange::Kind::Words);
}

}  // namespace
}  // namespace korv

namespace korv {
namespace {

using testing::DefaultSetup;
using testing::ViewerTest;

// The viewer's analysed view: a on the command line or Alt+A switches it;
// the screen before is the plain one.
class AnalysedView : public ViewerTest {
protected:
    void SetUp() override {
        const std::vector<std::uint8_t> bytes = {0xCD, 0xE0, 0x0A, 0x20, 0xFB, 'H', 'a',
                                                 'l',  'l',  'o',  0x81, 0x01, 0x02};
        for (std::size_t i = 0; i < bytes.size(); ++i) memory_.Set(0xE000 + static_cast<std::uint32_t>(i), bytes[i]);
        memory_.Set(0xFFFE, 0xE0);
        memory_.Set(0xFFFF, 0x00);
        input_.memory = &memory_;
        input_.regions = {{0xE000, 0xE00C}, {0xFFFE, 0xFFFF}};
        analysis_ = std::make_unique<CodeAnalysis>(input_);
        ViewerSetup setup = DefaultSetup();
        setup.startAddress = 0xE000;
        setup.analysis = analysis_.get();
        Start(setup);
    }
    AnalysisInput input_;
    std::unique_ptr<CodeAnalysis> analysis_;
};

TEST_F(AnalysedView, SwitchedByCommandAndKeyFollowsNamesAndFindsThem) {
    EXPECT_EQ(Row(2), "e000 : cde00a   jsr $e00a");  // as before until asked
    Enter("a");
    EXPECT_TRUE(viewer_->AnalysedView());
    EXPECT_EQ(Row(2), "reset:");
    EXPECT_EQ(Row(3), "e000 : cde00a   jsr sub_E00A            ; Sprung von e003, fffe");
    EXPECT_EQ(Row(6), "e005 : 48616c6c6f db \"Hallo\"");
    EXPECT_EQ(Row(7), "sub_E00A:");
    EXPECT_EQ(Message(), "Ansicht mit Analyse: Code und Daten getrennt, mit Namen und Querverweisen");
    // Down goes by items, Up back by whole items.
    Press(NamedKey(KeyName::Down));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xE003);
    Press(NamedKey(KeyName::Down));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xE005);
    Press(NamedKey(KeyName::Up));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xE003);
    // f follows the jump, and from a vector's word to its target; u finds
    // the automatic names.
    Enter("u reset");
    Enter("f");
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xE00A);
    Enter("u fffe");
    EXPECT_EQ(Row(2), "fffe : e000     dw reset");
    Enter("f");
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xE000);
    Enter("u SUB_E00A");
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xE00A);
    Press(CharacterKey('a', kAlt));
    EXPECT_FALSE(viewer_->AnalysedView());
    EXPECT_EQ(Row(2), "e00a : 81       rts");
    EXPECT_EQ(Message(), "Ansicht ohne Analyse: jedes Byte als Befehl");
}

// In the smallest window (three rows: a name, its item and the gap after
// it) Down still goes on by whole items.
TEST_F(AnalysedView, DownInTheSmallestWindowGoesByItems) {
    // A name on the text too (an info file's label, which makes it no
    // entry point): its window is the name, the text and the name of the
    // next item, no second item row.
    InfoFile info;
    info.labels.push_back({0xE005, "gruss"});
    input_.info = &info;
    analysis_ = std::make_unique<CodeAnalysis>(input_);
    ViewerSetup setup = DefaultSetup();
    setup.startAddress = 0xE005;
    setup.analysis = analysis_.get();
    setup.analysedView = true;
    Start(setup);
    Press(NamedKey(KeyName::PageUp, kCtrl));
    EXPECT_EQ(Row(2), "gruss:");
    EXPECT_EQ(Row(3), "e005 : 48616c6c6f db \"Hallo\"");
    EXPECT_EQ(Row(4), "sub_E00A:");
    Press(NamedKey(KeyName::Down));
    EXPECT_EQ(viewer_->DisassemblyAddress(), 0xE00A);
}

// output in the analysed view writes what the window shows, over the gap
// between the regions; in the plain view KORV.OUT is as it always was.
TEST_F(AnalysedView, OutputWritesTheAnalysedForm) {
    Enter("a");
    Enter("u e00a");
    Enter("output ffff");
    EXPECT_EQ(listing_,
              "KORV.EXE - prog.bin - ORG=$fd01 - 03-07-2024 09:05:02\r\n\r\n"
              "sub_E00A:\r\n"
              "e00a : 81       rts                     ; Aufruf von e000\r\n"
              "\r\n"
              "e00b : 0102     db $01,$02\r\n"
              "\r\n"
              "fffe : e000     dw reset\r\n");
    EXPECT_EQ(Message(), "Es wurden 6 Zeilen nach KORV.OUT geschrieben.");
    Enter("a");
    Enter("output e00c");
    EXPECT_EQ(listing_.substr(listing_.find("\r\n\r\n") + 4),
              "e00a : 81       rts\r\n\r\ne00b : 010200   brclr 0,$02,$e00e\r\n");
}

class PlainView : public ViewerTest {};

TEST_F(PlainView, WithoutAnalysisTheCommandSaysSo) {
    Start();
    Enter("a");
    EXPECT_EQ(Message(), "keine Analyse geladen");
}

}  // namespace
}  // namespace korv
