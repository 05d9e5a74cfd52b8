#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mnemonic_file.h"
#include "test_support.h"

namespace korv {
namespace {

using testing::FileText;
using testing::TableWith;

Result<MnemonicTable> Read(const std::string& text) {
    std::istringstream in(text);
    return ReadMnemonicTable(in);
}

TEST(MnemonicFile, KeepsEveryEntryAsTheWholeLine) {
    MnemonicTable table = TableWith({{0xA6, "a6AA     lda #$AA          ; mit Kommentar"}});
    const Result<MnemonicTable> load = Read(FileText(table));
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ((*load)[0xA6], "a6AA     lda #$AA          ; mit Kommentar");
    EXPECT_EQ(*load, table);
}

TEST(MnemonicFile, CrLfLineEndsLoadTheSameAsLf) {
    const MnemonicTable table = TableWith({{0x20, "20NB     bra $NBNB"}});
    const Result<MnemonicTable> load = Read(FileText(table, "\r\n"));
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(*load, table);
}

TEST(MnemonicFile, SkipsEmptyLinesCommentLinesAndAByteOrderMark) {
    const MnemonicTable table = TableWith({});
    std::string text = "\xEF\xBB\xBF; Kopf\r\n\r\n;\n";
    for (const std::string& line : table) text += line + "\n\n; dazwischen\n";
    const Result<MnemonicTable> load = Read(text);
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(*load, table);
}

TEST(MnemonicFile, TooFewEntries) {
    MnemonicTable table = TableWith({});
    std::string text;
    for (int i = 0; i < 255; ++i) text += table[i] + "\n";
    EXPECT_EQ(Read(text).Failure(), "\nDie Mnemonic-Datei enthaelt weniger als 256 Befehle!\n");
    EXPECT_EQ(Read("").Failure(), "\nDie Mnemonic-Datei enthaelt weniger als 256 Befehle!\n");
}

TEST(MnemonicFile, TooManyEntriesIsReportedAtThe257thBeforeItsCommentIsChecked) {
    const std::string text = FileText(TableWith({})) + "ff   bad ; column\n";
    const Result<MnemonicTable> load = Read(text);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.Failure(), "\nDie Mnemonic-Datei enthaelt mehr als 256 Befehle!\n");
}

TEST(MnemonicFile, SemicolonOutsideColumn28) {
    struct Case {
        std::string line;
        bool accepted;
    };
    const Case cases[] = {
        {"9d       nop               ; column 28", true},
        {"9d       nop              ; column 27", false},
        {"9d       nop                ; column 29", false},
        {"9d       nop               ; two ; marks", false},
        {";9d at the start is a comment line, not an entry", true},
    };
    for (const Case& c : cases) {
        MnemonicTable table = TableWith({});
        std::string text = FileText(table);
        if (c.line.starts_with(';')) {
            text = c.line + "\n" + text;
        } else {
            table[0x9D] = c.line;
            text = FileText(table);
        }
        const Result<MnemonicTable> load = Read(text);
        EXPECT_EQ(load.HasValue(), c.accepted) << c.line;
        if (!c.accepted) {
            EXPECT_EQ(load.Failure(), "\nFehler in dieser Zeile der Mnemonic-Datei:\n" + c.line +
                                        "\nDer Kommentar muss in Spalte 28 beginnen!\n");
        }
    }
}

TEST(MnemonicFile, GarbageLinesAreTakenUnchecked) {
    MnemonicTable table;
    for (int i = 0; i < 256; ++i) table[i] = std::string(1 + i % 97, static_cast<char>(0x80 + i % 100)) + "\x01\t";
    const Result<MnemonicTable> load = Read(FileText(table));
    ASSERT_TRUE(load);
    EXPECT_EQ(*load, table);
}

TEST(MnemonicFile, MissingFileNamesThePathWordWrapped) {
    const std::string path = "/nicht/vorhanden/" + std::string(60, 'x') + "/KORV.MNE";
    const Result<MnemonicTable> load = LoadMnemonicFile(path, path);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.Failure(), "\nIch konnte die Datei \n" + path + " \nmit dem Mnemonic-Code nicht finden! \n");
}

TEST(MnemonicFile, ADirectoryIsNoMnemonicFile) {
    const Result<MnemonicTable> load = LoadMnemonicFile(std::filesystem::temp_directory_path(), "tmp");
    EXPECT_EQ(load.Failure(), "\nIch konnte die Datei tmp mit dem Mnemonic-Code nicht finden! \n");
}

TEST(MnemonicFile, TheShippedFileLoads) {
    std::ifstream in(KORV_MNE_PATH, std::ios::binary);
    const Result<MnemonicTable> load = ReadMnemonicTable(in);
    EXPECT_TRUE(load) << load.Failure();
}

}  // namespace
}  // namespace korv
