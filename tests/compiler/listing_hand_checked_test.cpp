// One listing checked line by line against what the language rules give,
// worked out by hand: a program with an INCLUDE file, a FOR loop, a
// procedure, a table, a SYSCODE block and assembler lines (dialect 1).
//
//   LIB.BAS 1  DEFINE X BYTE            X is byte 1 (I took byte 0)
//   LIB.BAS 2  PROC VERDOPPLE(X)        label VERDOPPLE = $0004; store X: 19 01
//   LIB.BAS 3  RETURN X * 2             16 01, push 2: 55 02, "*": 35, 06
//   PROG 6     FOR I = 1 TO 3           $000C: 27, 19 00; the loop starts at $000F;
//                                       its header (55 03, 4A 00 exit, 27, 4C 00 00 0F)
//                                       is moved behind the body
//   PROG 7     VERDOPPLE I              $000F: 16 00, 05 00 04
//   PROG 8     NEXT                     $0014: the header; its exit is $001F
//   PROG 9     TABLE T BYTE 7, 8        T = $001F: 07 08
//   PROG 11    SYSCODE $9D, $81         SYS bytes 9D 81
//   PROG 13/14 #WARTE  ! LDA I          WARTE = $0021; I is URAMBASE + 0 = $80: B6 80
//   PROG 15    ! BNE WARTE              26, displacement $21 - ($24 + 1) = -4: FC
//   PROG 16    ! RTS                    81 at $0025
//   end                                 FF at $0026; $0027 is odd, so a second FF
// 36 BASIC bytes; the image has 65536 - $28 = 65496 bytes left.
#include <gtest/gtest.h>

#include <sstream>

#include "compile_helpers.h"
#include "listing/listing_format.h"

namespace velco::testing {
namespace {

// The layout of the listing's lines, as the README gives it.
std::string Src(unsigned number, const std::string& text) {
    return std::string(30, ' ') + listing::RightAligned(number, 5) + " " + text;
}
std::string Mark(const std::string& text) { return std::string(30, ' ') + text; }
std::string Bytes(const std::string& addressAndBytes, const std::string& text) {
    return listing::Padded(addressAndBytes, 36) + "  " + text;
}
std::string Row(const std::string& name, const std::string& sort, const std::string& detail) {
    return "  " + listing::Padded(name, 16) + " " + listing::Padded(sort, 10) + " " + detail;
}

std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

TEST(HandCheckedListing, ShowsEveryLineItsBytesAndTheirMeaning) {
    const std::string program =
        "' Von Hand geprueft\n"
        "DEFINE URAMBASE $80\n"
        "DEFINE UPROGBASE $8000\n"
        "DEFINE I BYTE\n"
        "INCLUDE \"LIB.BAS\"\n"
        "FOR I = 1 TO 3\n"
        "  VERDOPPLE I\n"
        "NEXT\n"
        "TABLE T BYTE 7, 8\n"
        "TABEND\n"
        "SYSCODE $9D, $81\n"
        "SYSEND\n"
        "#WARTE\n"
        "! LDA I\n"
        "! BNE WARTE\n"
        "! RTS\n";
    const std::string library = "DEFINE X BYTE\r\nPROC VERDOPPLE(X)\r\n  RETURN X * 2\r\n";
    MemoryFileSystem files;
    std::string source;
    for (char ch : program) source += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    files.Add("PROG.BAS", source);
    files.Add("LIB.BAS", library);
    std::ostringstream out;
    ASSERT_EQ(RunProgram({"-l", "PROG.BAS"}, out, out, files), 0) << out.str();

    std::vector<std::uint8_t> basic, sys;
    ASSERT_TRUE(ParseDat(*files.Find("PROG.dat"), basic, sys));
    EXPECT_EQ(HexText(basic),
              HexText(Hex("19 01 16 01 55 02 35 06 27 19 00 16 00 05 00 04 55 03 4A 00 00 1F "
                          "27 4C 00 00 0F 07 08 B6 80 26 FC 81 FF FF")));
    EXPECT_EQ(HexText(sys), "9D 81");

    ASSERT_NE(files.Find("PROG.lst"), nullptr);
    EXPECT_EQ(*files.Find("PROG.lst"),
              CrLf({
                  "Veltrix/BASIC-Compiler Version 0.91",
                  "Quelldatei:    PROG.BAS",
                  "Dialektstufe:  1",
                  "",
                  "Programm",
                  "",
                  "Adr. Bytes                    Zeile Quelltext und Byte-Code",
                  Mark("Datei PROG.BAS"),
                  Src(1, "' Von Hand geprueft"),
                  Src(2, "DEFINE URAMBASE $80"),
                  Src(3, "DEFINE UPROGBASE $8000"),
                  Src(4, "DEFINE I BYTE"),
                  Src(5, "INCLUDE \"LIB.BAS\""),
                  Mark("Datei LIB.BAS"),
                  Src(1, "DEFINE X BYTE"),
                  Src(2, "PROC VERDOPPLE(X)"),
                  Bytes("0004 19 01", "STORE.BYTE X"),
                  Src(3, "  RETURN X * 2"),
                  Bytes("0006 16 01", "LOAD.BYTE X"),
                  Bytes("0008 55 02", "PUSH.B $02"),
                  Bytes("000A 35", "MUL"),
                  Bytes("000B 06", "RETURN"),
                  Mark("weiter in PROG.BAS nach Zeile 5"),
                  Src(6, "FOR I = 1 TO 3"),
                  Bytes("000C 27", "PUSH.1"),
                  Bytes("000D 19 00", "STORE.BYTE I"),
                  Src(7, "  VERDOPPLE I"),
                  Bytes("000F 16 00", "LOAD.BYTE I"),
                  Bytes("0011 05 00 04", "CALL VERDOPPLE"),
                  Src(8, "NEXT"),
                  Bytes("0014 55 03", "PUSH.B $03  ; aus Zeile 6"),
                  Bytes("0016 4A 00 00 1F", "FOR.TEST.BYTE I, T  ; aus Zeile 6"),  // the exit is where T begins
                  Bytes("001A 27", "PUSH.1  ; aus Zeile 6"),
                  Bytes("001B 4C 00 00 0F", "FOR.STEP.BYTE I, @000F  ; aus Zeile 6"),
                  Src(9, "TABLE T BYTE 7, 8"),
                  Bytes("001F 07 08", "DB $07, $08"),
                  Src(10, "TABEND"),
                  Src(11, "SYSCODE $9D, $81"),
                  Src(12, "SYSEND"),
                  Src(13, "#WARTE"),
                  Src(14, "! LDA I"),
                  Bytes("0021 B6 80", "LDA $80"),
                  Src(15, "! BNE WARTE"),
                  Bytes("0023 26 FC", "BNE WARTE"),
                  Src(16, "! RTS"),
                  Bytes("0025 81", "RTS"),
                  Mark("Programmende"),
                  Bytes("0026 FF", "END"),
                  Bytes("0027 FF", "END"),
                  "",
                  "SYS-Bereich: 2 Bytes",
                  "",
                  Mark("Datei PROG.BAS"),
                  Src(11, "SYSCODE $9D, $81"),
                  "+0000 9D 81",
                  "",
                  "Symbole nach Namen",
                  "",
                  "  Name             Art        Wert",
                  Row("I", "BYTE", "Index 0 [1], Byte 0  URAMBASE+0 = $0080"),
                  Row("T", "Tabelle", "$001F, 2 Bytes BYTE  UPROGBASE+31 = $801F"),
                  Row("UPROGBASE", "Konstante", "32768 = $8000"),
                  Row("URAMBASE", "Konstante", "128 = $0080"),
                  Row("VERDOPPLE", "Prozedur", "$0004 (X)  UPROGBASE+4 = $8004"),
                  Row("WARTE", "Label", "$0021  UPROGBASE+33 = $8021"),
                  Row("X", "BYTE", "Index 1 [2], Byte 1  URAMBASE+1 = $0081"),
                  "",
                  "Labels, Tabellen und Prozeduren nach Adresse",
                  "",
                  "  Name             Art        Adresse",
                  Row("VERDOPPLE", "Prozedur", "$0004 (X)  UPROGBASE+4 = $8004"),
                  Row("T", "Tabelle", "$001F, 2 Bytes BYTE  UPROGBASE+31 = $801F"),
                  Row("WARTE", "Label", "$0021  UPROGBASE+33 = $8021"),
                  "",
                  "Speicher",
                  "",
                  "  BASIC-Bytes      36 belegt, 65496 frei",
                  "  SYS-Bytes         2",
                  "  RAM-Bytes         2 belegt",
                  "",
                  "RAM-Belegung (NAME+n: Byte n der Variablen, NAME.b: Bit b)",
                  "",
                  "  Byte    Adresse  belegt von",
                  "      0   $0080    I",
                  "      1   $0081    X",
                  "",
              }));

    ASSERT_NE(files.Find("PROG.sym"), nullptr);
    EXPECT_EQ(*files.Find("PROG.sym"),
              CrLf({
                  "; URAMBASE und UPROGBASE sind definiert: keine Variable und kein Label fehlt",
                  "; nie enthalten: BIT-Variablen, Ports, Konstanten und die internen Labels des Compilers",
                  "I = $0080",
                  "T = $801F",
                  "VERDOPPLE = $8004",
                  "WARTE = $8021",
                  "X = $0081",
              }));
}

}  // namespace
}  // namespace velco::testing
