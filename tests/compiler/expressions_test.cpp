#include "../common/readable_test_names.h"
#include "compile_helpers.h"

namespace velco::testing {
namespace {

// A: BYTE 0, B: WORD 1, W: WORD 2, L: LONG 2, F: BIT 0, P: pointer to BYTE at byte 12,
// Q: pointer to WORD at byte 13, LP: pointer to LONG at byte 14.
const std::string kDeclarations =
    "DEFINE A BYTE\nDEFINE B, W WORD\nDEFINE L LONG\nDEFINE F BIT[1]\n"
    "DEFINE ^P BYTE\nDEFINE ^Q WORD\nDEFINE ^LP LONG\nDEFINE PB BYTEPORT[3]\nDEFINE WP WORDPORT\n"
    "DEFINE IN AD[2]\nDEFINE OUT DA[1]\nDEFINE K 300\n";

struct ExpressionCase {
    const char* expression;
    const char* bytes;  // the expression's code, stored into W (1A 02)
};

std::string CaseText(const ExpressionCase& k) { return k.expression; }
void PrintTo(const ExpressionCase& k, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(k.expression)) << " -> " << k.bytes;
}

class ExpressionBytes : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionBytes, CompileToPostfixCode) {
    const ExpressionCase& k = GetParam();
    EXPECT_TRUE(CompilesTo(kDeclarations + "W = " + k.expression, std::string(k.bytes) + " 1A 02")) << k.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Operators, ExpressionBytes,
    ::testing::Values(ExpressionCase{"A OR B", "16 00 17 01 2B"}, ExpressionCase{"A NOR B", "16 00 17 01 2C"},
                      ExpressionCase{"A XOR B", "16 00 17 01 2D"}, ExpressionCase{"A AND B", "16 00 17 01 29"},
                      ExpressionCase{"A NAND B", "16 00 17 01 2A"}, ExpressionCase{"A + B", "16 00 17 01 33"},
                      ExpressionCase{"A - B", "16 00 17 01 34"}, ExpressionCase{"A * B", "16 00 17 01 35"},
                      ExpressionCase{"A / B", "16 00 17 01 36"}, ExpressionCase{"A MOD B", "16 00 17 01 37"},
                      ExpressionCase{"A SHL B", "16 00 17 01 2E"}, ExpressionCase{"A SHR B", "16 00 17 01 2F"},
                      ExpressionCase{"A = B", "16 00 17 01 40"}, ExpressionCase{"A == B", "16 00 17 01 40"},
                      ExpressionCase{"A <> B", "16 00 17 01 41"}, ExpressionCase{"A < > B", "16 00 17 01 41"},
                      ExpressionCase{"A >< B", "16 00 17 01 41"}, ExpressionCase{"A < B", "16 00 17 01 3E"},
                      ExpressionCase{"A > B", "16 00 17 01 3C"}, ExpressionCase{"A >= B", "16 00 17 01 3D"},
                      ExpressionCase{"A => B", "16 00 17 01 3D"}, ExpressionCase{"A <= B", "16 00 17 01 3F"},
                      ExpressionCase{"A =< B", "16 00 17 01 3F"},
                      // Left associative, comparisons chain from the left.
                      ExpressionCase{"A - B - 1", "16 00 17 01 34 27 34"},
                      ExpressionCase{"A = B = W", "16 00 17 01 40 17 02 40"},
                      ExpressionCase{"A OR B AND W", "16 00 17 01 17 02 29 2B"},
                      ExpressionCase{"(A OR B) AND W", "16 00 17 01 2B 17 02 29"},
                      // Each level binds tighter than the one before it, on either side.
                      ExpressionCase{"A AND B OR W", "16 00 17 01 29 17 02 2B"},
                      ExpressionCase{"A OR B AND W OR 1", "16 00 17 01 17 02 29 2B 27 2B"},
                      ExpressionCase{"A XOR B NAND W", "16 00 17 01 17 02 2A 2D"},
                      ExpressionCase{"A + B * W - 1", "16 00 17 01 17 02 35 33 27 34"},
                      ExpressionCase{"A * B + W * 1", "16 00 17 01 35 17 02 27 35 33"},
                      ExpressionCase{"A + B = W * 1 AND A", "16 00 17 01 33 17 02 27 35 40 16 00 29"},
                      ExpressionCase{"((A))", "16 00"},
                      // NOT covers the comparison chain of its level.
                      ExpressionCase{"NOT A = B", "16 00 17 01 40 28"}, ExpressionCase{"NOT A + 1", "16 00 27 33 28"},
                      ExpressionCase{"A AND NOT B", "16 00 17 01 28 29"},
                      // Signs: only the sign of a constant is computed.
                      ExpressionCase{"-5", "14 FF FB"}, ExpressionCase{"- -5", "55 05"},
                      ExpressionCase{"+-5", "14 FF FB"}, ExpressionCase{"-A", "16 00 32"},
                      ExpressionCase{"2+3", "55 02 55 03 33"}, ExpressionCase{"-(A)", "16 00 32"},
                      ExpressionCase{"-K", "14 FE D4"}),
    veltrix::testing::NameByCaseText());

INSTANTIATE_TEST_SUITE_P(
    Operands, ExpressionBytes,
    ::testing::Values(ExpressionCase{"L", "64 02"}, ExpressionCase{"F", "15 00"}, ExpressionCase{"PB", "0B 02"},
                      ExpressionCase{"WP", "0C"}, ExpressionCase{"IN", "10 01"}, ExpressionCase{"K", "14 01 2C"},
                      ExpressionCase{"P", "16 0C"}, ExpressionCase{"@P", "16 0C 24 00"},
                      ExpressionCase{"@Q", "16 0D 24 01"}, ExpressionCase{"^B", "27"}, ExpressionCase{"^PB", "55 02"},
                      ExpressionCase{"^K", "14 01 2C"}, ExpressionCase{"YEAR", "1C 00"},
                      ExpressionCase{"FREERAM", "1C 14"}, ExpressionCase{"TRUE", "13"}, ExpressionCase{"FALSE", "01"},
                      ExpressionCase{"R9600", "55 C0"}, ExpressionCase{"SYSADR", "14 01 01"},
                      ExpressionCase{"MIN(A, B)", "16 00 17 01 3B"}, ExpressionCase{"MAX(A, B)", "16 00 17 01 3A"},
                      ExpressionCase{"SQR(B)", "17 01 39"}, ExpressionCase{"ABS(B)", "17 01 38"},
                      ExpressionCase{"SGN(B)", "17 01 42"}, ExpressionCase{"RAND", "31"}, ExpressionCase{"RXD", "21"},
                      ExpressionCase{"CTS", "25"}, ExpressionCase{"EOF", "47"}, ExpressionCase{"GET", "22"},
                      ExpressionCase{"INPUT", "23"}, ExpressionCase{"INPUT#", "46 06"},
                      ExpressionCase{"POP + 1", "27 33"}, ExpressionCase{"SYS(&H2000, A, 5)", "16 00 55 05 08 20 00"},
                      ExpressionCase{"SYS(4096)", "08 10 00"}, ExpressionCase{"SYS(4096 A)", "16 00 08 10 00"}),
    veltrix::testing::NameByCaseText());

struct FailureCase {
    const char* expression;
    const char* message;
};

std::string CaseText(const FailureCase& k) { return k.expression; }
void PrintTo(const FailureCase& k, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(k.expression)) << " -> "
        << ::testing::PrintToString(std::string(k.message));
}

class ExpressionFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ExpressionFailures, ReportTheirMessageWithTheStatementsContext) {
    const FailureCase& k = GetParam();
    const CompileOutcome outcome = Compile(kDeclarations + "W = " + k.expression);
    ASSERT_GE(outcome.messages.size(), 2u) << outcome.output;
    EXPECT_EQ(outcome.messages[0], std::string("Zeile 13: ") + k.message + " bei Zuweisung") << k.expression;
    EXPECT_EQ(outcome.status, 255);
    EXPECT_FALSE(outcome.datWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ExpressionFailures,
    ::testing::Values(FailureCase{"", "fehlender Operator"}, FailureCase{"A +", "fehlender Operator"},
                      FailureCase{"(A + 1", "Klammer nicht geschlossen"},
                      FailureCase{"A << B", "ung\x81ltiger Vergleichsoperator '<<'"},
                      FailureCase{"A >> B", "ung\x81ltiger Vergleichsoperator '>>'"},
                      FailureCase{"-+5", "ungueltiger Labelname '+'"}, FailureCase{"-", "ungueltiger Labelname ''"},
                      FailureCase{"MIN(A)", ", erwartet"}, FailureCase{"MIN(A, B, W)", ") erwartet"},
                      FailureCase{"SQR A", "( erwartet"}, FailureCase{"G()", "ungueltiger Labelname ')'"},
                      FailureCase{"@A", "ungueltiger Zeiger 'A'"}, FailureCase{"@ZZ", "ungueltiger Zeiger 'ZZ'"},
                      FailureCase{"LP", "Interner Fehler 68 an Adresse 4201"},
                      FailureCase{"@LP", "Interner Fehler 103 an Adresse 4203"},
                      FailureCase{"1 + 99999999999", "Interner Fehler 6 an Adresse 4101"},
                      FailureCase{"OUT", "Analogausgang 'OUT' kann nicht gelesen werden"},
                      FailureCase{"LOOKTAB(1, A)", "ungueltiger Labelname '1'"},
                      FailureCase{"SYS(4096 A B)", ", erwartet"}, FailureCase{"G(1,2,3,4,5,6,7,8,9)", ") erwartet"},
                      FailureCase{")", "ungueltiger Labelname ')'"}),
    veltrix::testing::NameByCaseText());

TEST(Expressions, ALoneSignDoesNotSwallowTheNextStatement) {
    EXPECT_TRUE(Prints("DEFINE X WORD\nX = - : BAUD Q",
                       {"Zeile 2: ungueltiger Labelname '' bei Zuweisung",
                        "Zeile 2: Konstante statt 'Q' erwartet bei BAUD", "2 Fehler gefunden"}));
}

TEST(Expressions, ConstantsFollowTheDialect) {
    EXPECT_TRUE(CompilesTo("DEFINE W WORD\nOPTION CCBAS\nW = 0 + 1 + 65535 + 300",
                           "14 00 00 14 00 01 33 14 FF FF 33 14 01 2C 33 1A 00"));
    // 255 is the largest constant of one byte, 256 the smallest of two.
    EXPECT_TRUE(CompilesTo("DEFINE W WORD\nW = 0 + 1 + 65535 + 300 + 255 + 256",
                           "01 27 33 13 33 14 01 2C 33 55 FF 33 14 01 00 33 1A 00"));
    EXPECT_TRUE(CompilesTo("DEFINE W WORD\nOPTION KV\nW = 300 + $1234", "55 2C 55 34 33 1A 00"));
}

TEST(Expressions, NotAfterNotIsAFunctionName) {
    // The second NOT is the call of a function called NOT, which is never defined.
    EXPECT_TRUE(Prints("DEFINE W WORD\nW = NOT NOT W",
                       {"Zeile 2: Anweisungsende statt 'W' erwartet", "Zeile 2: Sprungziel 'NOT' nicht gefunden",
                        "2 Fehler gefunden"}));
}

TEST(Expressions, FunctionCallsAndLabelAddresses) {
    // F is defined further down: both its calls and the address are filled in at the end.
    EXPECT_TRUE(
        CompilesTo("DEFINE W WORD\nW = F + F(1, 2) + ^T\n#F\n#T", "05 00 14 27 55 02 05 00 14 33 14 00 14 33 1A 00"));
    EXPECT_TRUE(CompilesTo("#T\nDEFINE W WORD\nW = ^T + LOOKTAB(T, 1)", "14 00 04 27 1B 00 04 33 1A 00"));
}

TEST(Expressions, BuiltinsWinOverVariablesButConstantsWinOverBuiltins) {
    const CompileOutcome shadowed = Compile("DEFINE MIN BYTE\nDEFINE W WORD\nW = MIN");
    EXPECT_EQ(shadowed.messages.at(0), "Zeile 1: Warnung - Bezeichner 'MIN' heisst wie ein reserviertes Wort");
    EXPECT_EQ(shadowed.messages.at(1), "Zeile 3: ( erwartet bei Zuweisung");
    const CompileOutcome constant = Compile("DEFINE RAND 7\nDEFINE W WORD\nW = RAND");
    EXPECT_EQ(constant.status, 0) << constant.output;
    EXPECT_EQ(constant.basic, WithEnd(Hex("55 07 1A 00")));
}

}  // namespace
}  // namespace velco::testing
