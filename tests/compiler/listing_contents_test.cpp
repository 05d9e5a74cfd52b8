// Parts of the listing and the symbol file, each shown by a small program
// whose places and values follow from the declaration rules.
#include <gtest/gtest.h>

#include <sstream>

#include "compile_helpers.h"

namespace velco::testing {
namespace {

struct ListingFiles {
    std::string listing;
    std::string symbols;
};

ListingFiles ListingOf(const std::string& program) {
    MemoryFileSystem files;
    std::string source;
    for (char ch : program) source += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    files.Add("PROG.BAS", source + "\r\n");
    std::ostringstream out;
    EXPECT_EQ(RunProgram({"-l", "PROG.BAS"}, out, out, files), 0) << out.str();
    ListingFiles result;
    if (const std::string* text = files.Find("PROG.lst")) result.listing = *text;
    if (const std::string* text = files.Find("PROG.sym")) result.symbols = *text;
    return result;
}

// The symbol file holds what an assembler line can name as an address:
// B at byte 0, W at word 1 (byte 2), L at long 1 (byte 4, after W's bytes),
// the pointer P at byte 8; not the BIT, the constant, the port.
TEST(SymbolFile, HoldsTheAddressesOfVariablesAboveUramBase) {
    const ListingFiles f = ListingOf(
        "DEFINE URAMBASE $80\nDEFINE B BYTE\nDEFINE W WORD\nDEFINE L LONG\nDEFINE ^P WORD\n"
        "DEFINE F BIT[1]\nDEFINE C 5\nDEFINE PP PORT[1]\n#LAB\nPRINT 1");
    EXPECT_EQ(f.symbols,
              "; ohne Labels, Tabellen und Prozeduren: UPROGBASE ist nicht definiert\r\n"
              "; nie enthalten: BIT-Variablen, Ports, Konstanten und die internen Labels des Compilers\r\n"
              "B = $0080\r\nL = $0084\r\nP = $0088\r\nW = $0082\r\n");
}

// Where a name is both, the assembler's choice decides: a word port gives way
// to the label of its name, a BIT variable does not (and is left out).
TEST(SymbolFile, ANameThatIsBothTakesTheAssemblersChoice) {
    const ListingFiles f = ListingOf(
        "DEFINE UPROGBASE $8000\nDEFINE Q WORDPORT\nDEFINE F BIT[1]\nPRINT 1\n#Q\n#F\n#ON_GOSUB_TARGET\n"
        "ON 1 GOSUB ON_GOSUB_TARGET, ON_GOSUB_TARGET");
    EXPECT_EQ(f.symbols,
              "; ohne Variablen: URAMBASE ist nicht definiert\r\n"
              "; nie enthalten: BIT-Variablen, Ports, Konstanten und die internen Labels des Compilers\r\n"
              "ON_GOSUB_TARGET = $8007\r\nQ = $8007\r\n");
}

// Without URAMBASE and UPROGBASE no variable and no label has an address
// an assembler line could use: the file holds its two first lines only.
TEST(SymbolFile, HoldsNoNameWithoutEitherBase) {
    const ListingFiles f = ListingOf("DEFINE B BYTE\nDEFINE W WORD\nDEFINE C 5\nDEFINE Q BYTEPORT[2]\n#LAB\nPRINT 1");
    EXPECT_EQ(f.symbols,
              "; ohne Variablen, Labels, Tabellen und Prozeduren: URAMBASE und UPROGBASE sind nicht definiert\r\n"
              "; nie enthalten: BIT-Variablen, Ports, Konstanten und die internen Labels des Compilers\r\n");
}

std::string Section(const std::string& listing, const std::string& heading) {
    const std::size_t start = listing.find(heading + "\r\n");
    if (start == std::string::npos) return "";
    const std::size_t end = listing.find("\r\n\r\n", start + heading.size() + 4);
    return listing.substr(start, end - start + 2);
}

// A and B share byte 0 (B's place is given in brackets); W is aligned to
// bytes 2 and 3; bit 11 of G is bit 3 of byte 1, which no byte variable has;
// the LONG L takes the four bytes of long 1.
TEST(RamMap, ShowsEveryByteAndWhereVariablesOverlap) {
    const ListingFiles f =
        ListingOf("DEFINE A BYTE\nDEFINE B BYTE[1]\nDEFINE W WORD\nDEFINE G BIT[12]\nDEFINE L LONG\nPRINT 1");
    EXPECT_EQ(Section(f.listing, "RAM-Belegung (NAME+n: Byte n der Variablen, NAME.b: Bit b)"),
              "RAM-Belegung (NAME+n: Byte n der Variablen, NAME.b: Bit b)\r\n"
              "\r\n"
              "  Byte    belegt von\r\n"
              "      0   A, B  (mehrfach belegt)\r\n"
              "      1   G.3\r\n"
              "      2   W+0\r\n"
              "      3   W+1\r\n"
              "      4   L+0\r\n"
              "      5   L+1\r\n"
              "      6   L+2\r\n"
              "      7   L+3\r\n");
}

// The pointer access shares its opcode with HANDSHAKE; after the load of the
// pointer it is the pointer access.
TEST(ListingByteCode, ReadsAnOpcodeOfTwoMeaningsByTheOneBeforeIt) {
    const ListingFiles f = ListingOf("DEFINE ^P BYTE\nDEFINE X BYTE\nX = @P\nHANDSHAKE 1");
    EXPECT_NE(f.listing.find("\r\n0004 16 00                            LOAD.BYTE P\r\n"
                             "0006 24 00                            POINTER READ.BYTE\r\n"),
              std::string::npos)
        << f.listing;
    EXPECT_NE(f.listing.find("\r\n000A 24 01                            HANDSHAKE $01\r\n"), std::string::npos)
        << f.listing;
}

// A WORD table's values high byte first, as they lie in the image; eight
// bytes to a line, the ninth on a line of its own with its address and no
// text, and no such line after an operation of exactly eight bytes.
TEST(ListingByteCode, WordTableDataAndOperationsLongerThanALine) {
    const ListingFiles f =
        ListingOf("TABLE WERTE WORD\n  1, $1234, 300\nTABEND\nPRINT \"ABCDEF\";\nPRINT \"ABCDEFG\";");
    EXPECT_NE(f.listing.find("\r\n"
                             "0004 00 01 12 34 01 2C                DW $0001, $1234, $012C\r\n"
                             "                                  3 TABEND\r\n"
                             "                                  4 PRINT \"ABCDEF\";\r\n"
                             "000A 1F 41 42 43 44 45 46 00          PRINT.STR \"ABCDEF\"\r\n"
                             "                                  5 PRINT \"ABCDEFG\";\r\n"
                             "0012 1F 41 42 43 44 45 46 47          PRINT.STR \"ABCDEFG\"\r\n"
                             "001A 00\r\n"
                             "                              Programmende\r\n"),
              std::string::npos)
        << f.listing;
}

// Labels that share an address: an address operand shows the one defined
// first, whichever the jump named.
// Of two labels at one address, a jump shows the one it was written with,
// before and after the labels alike.
TEST(ListingByteCode, AJumpShowsTheLabelItWasWrittenWith) {
    const ListingFiles first = ListingOf("#A\n#B\nGOTO B\nGOSUB A");
    EXPECT_NE(first.listing.find(" JUMP B\r\n"), std::string::npos) << first.listing;
    EXPECT_NE(first.listing.find(" CALL A\r\n"), std::string::npos) << first.listing;
    const ListingFiles ahead = ListingOf("GOTO WEITER\nGOSUB ENDE_HILFE\n#ENDE_HILFE\n#WEITER\nPRINT 1");
    EXPECT_NE(ahead.listing.find(" JUMP WEITER\r\n"), std::string::npos) << ahead.listing;
    EXPECT_NE(ahead.listing.find(" CALL ENDE_HILFE\r\n"), std::string::npos) << ahead.listing;
}

// Line numbers stand right-aligned in five places after 30 blanks; a
// longer one is never cut and pushes its text on. The empty lines show
// their number only.
TEST(ListingSourceLines, NumbersFillTheirColumnAndLongerOnesGoOnPastIt) {
    std::string program(99997, '\n');
    program += "PRINT 1\nPRINT 2\nPRINT 3";
    const ListingFiles f = ListingOf(program);
    const std::string blanks(30, ' ');
    for (const std::string& line : {blanks + "    1", blanks + "   10", blanks + " 9999", blanks + "99997",
                                    blanks + "99998 PRINT 1", blanks + "99999 PRINT 2", blanks + "100000 PRINT 3"})
        EXPECT_NE(f.listing.find("\r\n" + line + "\r\n"), std::string::npos) << line;
}

}  // namespace
}  // namespace velco::testing
