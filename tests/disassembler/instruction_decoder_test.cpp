#include <gtest/gtest.h>

#include "instruction_decoder.h"
#include "symbol_table.h"
#include "test_support.h"

namespace korv {
namespace {

using testing::MemoryWith;
using testing::TableWith;

struct DecodeCase {
    const char* name;
    std::string entry;  // template for opcode 0x42
    std::uint16_t address;
    std::vector<std::uint8_t> bytes;
    std::string line;
    std::uint16_t next;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name << ": " << ::testing::PrintToString(c.entry) << " -> " << ::testing::PrintToString(c.line);
}

class DecodeTemplate : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTemplate, FillsPlaceholdersAndAdvances) {
    const DecodeCase& c = GetParam();
    const InstructionDecoder decoder(TableWith({{0x42, c.entry}}));
    const MemoryImage memory = MemoryWith(c.address, c.bytes);
    std::uint16_t address = c.address;
    EXPECT_EQ(decoder.DecodeInstruction(memory, address), c.line);
    EXPECT_EQ(address, c.next);
}

// Opcode 0x42 throughout; the entries are made up to exercise the rules.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, DecodeTemplate,
    ::testing::Values(
        DecodeCase{
            "ImmediateInPatternAndText", "42AA     LDA #$AA", 0xFD01, {0x42, 0x10}, "fd01 : 4210     LDA #$10", 0xFD03},
        DecodeCase{"BranchBackWrapsBelowZero",
                   "42NB     BRA $NBNB",
                   0x0001,
                   {0x42, 0xFB},
                   "0001 : 42fb     BRA $fffe",
                   0x0003},
        DecodeCase{"BranchForwardWrapsPastTop",
                   "42NB     BRA $NBNB",
                   0xFFF0,
                   {0x42, 0x7F},
                   "fff0 : 427f     BRA $0071",
                   0xFFF2},
        DecodeCase{"OperandBytesWrapToZero",
                   "42BBBB   JMP $BBBB",
                   0xFFFF,
                   {0x42, 0x12, 0x34},
                   "ffff : 421234   JMP $1234",
                   0x0002},
        DecodeCase{"TwoIndependentBytes",
                   "42BBCC   MOV $BB,$CC",
                   0x1000,
                   {0x42, 0x12, 0x34},
                   "1000 : 421234   MOV $12,$34",
                   0x1003},
        DecodeCase{"DirectThenBranch",
                   "42BBNB   BRSET 0,$BB,$NBNB",
                   0x1000,
                   {0x42, 0x12, 0x02},
                   "1000 : 421202   BRSET 0,$12,$1005",
                   0x1003},
        DecodeCase{"SignedWordShowsItsLow16Bits",
                   "42CCCC   LDA $CCCC,X",
                   0x1000,
                   {0x42, 0xFF, 0xFE},
                   "1000 : 42fffe   LDA $fffe,X",
                   0x1003},
        // BB is looked for after BBBB is filled in, so here its first
        // occurrence is the one in the comment: byte (24 - 1) div 2 = 11.
        DecodeCase{"ByteAfterWordFindsItsOwnFirstOccurrence",
                   "42BBBB   LDHX #$BBBB ; BB",
                   0x1000,
                   {0x42, 0xAB, 0xCD, 0, 0, 0, 0, 0, 0, 0, 0, 0x5C},
                   "1000 : 42abcd   LDHX #$abcd ; 5c",
                   0x1003},
        // A letter pair in the text is a placeholder even where the byte
        // pattern has none: the CC of an upper-case BCC takes byte (9-1)/2.
        DecodeCase{"UpperCaseBccIsAPlaceholderTrap",
                   "42NB     BCC $NBNB",
                   0x1000,
                   {0x42, 0x01, 0, 0, 0, 0x77},
                   "1000 : 4201     B77 $1003",
                   0x1002},
        DecodeCase{
            "OnlyTheFirstNbIsTheRawByte", "42NB     NB NBNB", 0x1000, {0x42, 0x05}, "1000 : 4205     NB 1007", 0x1002},
        DecodeCase{"ReplacementsDoNotOverlap", "42AAA    AAAAA", 0x1000, {0x42, 0x9C}, "1000 : 429cA    9c9cA", 0x1002},
        DecodeCase{"HexDigitsAreLowerCaseSoTheyAreNotSeenAgain",
                   "42AABB   X AA BB",
                   0x1000,
                   {0x42, 0xBB, 0xAA},
                   "1000 : 42bbaa   X bb aa",
                   0x1003},
        DecodeCase{
            "NoPlaceholdersShowsTheEntryUnchanged", "42       mul", 0x1000, {0x42}, "1000 : 42       mul", 0x1001},
        DecodeCase{"OddPatternRoundsDown", "42A a", 0x1000, {0x42}, "1000 : 42A a", 0x1001},
        DecodeCase{"BlankInColumnOneStepsOneByte", " 42 nothing", 0x1000, {0x42}, "1000 :  42 nothing", 0x1001},
        DecodeCase{"NoBlankAtAllStepsOneByte", "42AA", 0xFFFF, {0x42, 0x33}, "ffff : 4233", 0x0000},
        DecodeCase{
            "LengthZeroBranchCountsFromTheNextByte", " NB BRA $NBNB", 0x2000, {0x42}, "2000 :  42 BRA $2043", 0x2001}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(InstructionDecoder, PlaceholderFarOutInAGarbageLineTakesAByteFarAway) {
    std::string entry = "42" + std::string(200, 'x') + " AA";
    const InstructionDecoder decoder(TableWith({{0x42, entry}}));
    MemoryImage memory = MemoryWith(0xFFF0, {0x42});
    memory.Set(0xFFF0 + 101, 0x5A);  // (203 - 1) div 2 = 101, wrapped
    std::uint16_t address = 0xFFF0;
    const std::string line = decoder.DecodeInstruction(memory, address);
    EXPECT_EQ(line.substr(line.size() - 3), " 5a");
    EXPECT_EQ(address, static_cast<std::uint16_t>(0xFFF0 + 101));
}

TEST(InstructionDecoder, TemplateLength) {
    EXPECT_EQ(TemplateLength("a6AA lda"), 2);
    EXPECT_EQ(TemplateLength("a6AAA lda"), 2);
    EXPECT_EQ(TemplateLength("c6BBBB lda"), 3);
    EXPECT_EQ(TemplateLength(" lda"), 0);
    EXPECT_EQ(TemplateLength("nothing"), 0);
    EXPECT_EQ(TemplateLength(""), 0);
}

// Names after the operands that a template writes as an address: "$" and
// the placeholder, not "#$", not followed by an index register.
TEST(InstructionDecoder, NamesFollowAddressOperands) {
    SymbolTable names;
    names.Add({{"zwoelf", 0x0012}, {"marke", 0x1234}, {"ziel", 0x1005}, {"leer", 0x0000}});
    struct Case {
        const char* entry;
        std::vector<std::uint8_t> bytes;  // at 0x1000
        const char* line;
    };
    const Case cases[] = {
        {"42AA     lda $AA", {0x42, 0x12}, "1000 : 4212     lda $12 <zwoelf>"},
        {"42AA     lda #$AA", {0x42, 0x12}, "1000 : 4212     lda #$12"},
        {"42BBBB   jmp $BBBB", {0x42, 0x12, 0x34}, "1000 : 421234   jmp $1234 <marke>"},
        {"42BBBB   ldhx #$BBBB", {0x42, 0x12, 0x34}, "1000 : 421234   ldhx #$1234"},
        {"42CCCC   lda $CCCC,x", {0x42, 0x12, 0x34}, "1000 : 421234   lda $1234,x"},
        {"42CCCC   lda $CCCC,X", {0x42, 0x12, 0x34}, "1000 : 421234   lda $1234,X"},
        {"42AA     lda $AA,sp", {0x42, 0x12}, "1000 : 4212     lda $12,sp"},
        {"42BBCC   mov $BB,$CC", {0x42, 0x12, 0x00}, "1000 : 421200   mov $12 <zwoelf>,$00 <leer>"},
        {"42BBCC   mov #$BB,$CC", {0x42, 0x12, 0x12}, "1000 : 421212   mov #$12,$12 <zwoelf>"},
        {"42AA     mov $AA,x+", {0x42, 0x12}, "1000 : 4212     mov $12 <zwoelf>,x+"},
        {"42BBNB   cbeq $BB,x+,$NBNB", {0x42, 0x12, 0x02}, "1000 : 421202   cbeq $12,x+,$1005 <ziel>"},
        {"42BBNB   brset 0,$BB,$NBNB", {0x42, 0x12, 0x02}, "1000 : 421202   brset 0,$12 <zwoelf>,$1005 <ziel>"},
        {"42NB     bra NBNB          ; nach NBNB",
         {0x42, 0x03},
         "1000 : 4203     bra 1005 <ziel>          ; nach 1005 <ziel>"},
        {"42AA     db $AA            ; AA", {0x42, 0x12}, "1000 : 4212     db $12 <zwoelf>            ; 12"},
    };
    for (const Case& c : cases) {
        const InstructionDecoder decoder(TableWith({{0x42, c.entry}}));
        const MemoryImage memory = MemoryWith(0x1000, c.bytes);
        std::uint16_t address = 0x1000;
        std::string line;
        decoder.AppendInstruction(memory, address, line, &names);
        EXPECT_EQ(line, c.line) << c.entry;
        // Without names, or with none that fit, the line is as it always was.
        address = 0x1000;
        const std::string plain = decoder.DecodeInstruction(memory, address);
        const SymbolTable none;
        std::string withNone;
        address = 0x1000;
        decoder.AppendInstruction(memory, address, withNone, &none);
        EXPECT_EQ(withNone, plain) << c.entry;
    }
}

// The shipped templates: a few spot checks of what the user sees. The
// complete instruction set is checked against an independent disassembler.
TEST(ShippedTemplates, ShowTheInstructionsAsWritten) {
    const InstructionDecoder decoder(testing::ShippedTable());
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* line;
    };
    const Case cases[] = {
        {{0xA6, 0x10}, "fd01 : a610     lda #$10"},
        {{0x72}, "fd01 : 72       daa"},
        {{0x24, 0xFE}, "fd01 : 24fe     bcc $fd01"},
        {{0x28, 0x00}, "fd01 : 2800     bhcc $fd03"},
        {{0x4E, 0xAA, 0xCC}, "fd01 : 4eaacc   mov $aa,$cc"},
        {{0x00, 0x80, 0x7D}, "fd01 : 00807d   brset 0,$80,$fd81"},
        {{0x10, 0x80}, "fd01 : 1080     bset 0,$80"},
        {{0x11, 0x80}, "fd01 : 1180     bclr 0,$80"},
        {{0xD6, 0xBB, 0xBB}, "fd01 : d6bbbb   lda $bbbb,x"},
        {{0x32}, "fd01 : 32       db $32            ; kein Befehl"},
    };
    // The second time round every entry has been compiled already, the
    // others after it.
    for (int round = 1; round <= 2; ++round)
        for (const Case& c : cases) {
            const MemoryImage memory = MemoryWith(0xFD01, c.bytes);
            std::uint16_t address = 0xFD01;
            EXPECT_EQ(decoder.DecodeInstruction(memory, address), c.line) << "round " << round;
            EXPECT_EQ(address, 0xFD01 + c.bytes.size());
            EXPECT_EQ(decoder.Length(c.bytes[0]), static_cast<int>(c.bytes.size()));
        }
}

}  // namespace
}  // namespace korv

namespace korv {
namespace {

// The prefix page: the bytes of its entries count from the byte after 0x9e,
// the line shows "9e" before the entry, and the instruction is one byte
// longer than the entry says.
TEST(PrefixPage, EntriesCountTheirBytesAfterThePrefix) {
    Mnemonics mnemonics(testing::TableWith({{0x9E, "9e       sp-praefix"}}));
    mnemonics.stackPage.emplace();
    for (std::string& entry : *mnemonics.stackPage) entry = "       db $9e";
    (*mnemonics.stackPage)[0xE6] = "e6AA   lda $AA,sp";
    (*mnemonics.stackPage)[0xD6] = "d6BBBB lda $BBBB,sp";
    (*mnemonics.stackPage)[0x61] = "61BBNB cbeq $BB,sp,$NBNB";
    const InstructionDecoder decoder(mnemonics);

    struct Case {
        std::uint16_t address;
        std::vector<std::uint8_t> bytes;
        std::string line;
        std::uint16_t next;
    };
    const Case cases[] = {
        {0x1000, {0x9E, 0xE6, 0x02}, "1000 : 9ee602   lda $02,sp", 0x1003},
        {0x1000, {0x9E, 0xD6, 0x12, 0x34}, "1000 : 9ed61234 lda $1234,sp", 0x1004},
        // next = 0x1004, displacement 0xfc = -4.
        {0x1000, {0x9E, 0x61, 0x07, 0xFC}, "1000 : 9e6107fc cbeq $07,sp,$1000", 0x1004},
        // An entry of length 0 is the prefix alone; the byte after it is
        // the next instruction.
        {0x1000, {0x9E, 0xF6}, "1000 : 9e       db $9e", 0x1001},
        // Across 0xffff: the byte after the prefix is at 0x0000.
        {0xFFFF, {0x9E, 0xE6, 0x7F}, "ffff : 9ee67f   lda $7f,sp", 0x0002},
    };
    for (const Case& c : cases) {
        const MemoryImage memory = testing::MemoryWith(c.address, c.bytes);
        std::uint16_t address = c.address;
        EXPECT_EQ(decoder.DecodeInstruction(memory, address), c.line);
        EXPECT_EQ(address, c.next) << c.line;
    }
}

TEST(PrefixPage, WithoutThePageThePrefixIsItsOwnEntry) {
    const InstructionDecoder decoder(testing::TableWith({{0x9E, "9e       sp-praefix"}}));
    EXPECT_FALSE(decoder.HasStackPage());
    const MemoryImage memory = testing::MemoryWith(0x1000, {0x9E, 0xE6, 0x02});
    std::uint16_t address = 0x1000;
    EXPECT_EQ(decoder.DecodeInstruction(memory, address), "1000 : 9e       sp-praefix");
    EXPECT_EQ(address, 0x1001);
}

}  // namespace
}  // namespace korv
