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

Result<Mnemonics> Read(const std::string& text) {
    std::istringstream in(text);
    return ReadMnemonicTable(in);
}

TEST(MnemonicFile, KeepsEveryEntryAsTheWholeLine) {
    MnemonicTable table = TableWith({{0xA6, "a6AA     lda #$AA          ; mit Kommentar"}});
    const Result<Mnemonics> load = Read(FileText(table));
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(load->table[0xA6], "a6AA     lda #$AA          ; mit Kommentar");
    EXPECT_EQ(load->table, table);
    EXPECT_FALSE(load->stackPage);
}

TEST(MnemonicFile, CrLfLineEndsLoadTheSameAsLf) {
    const MnemonicTable table = TableWith({{0x20, "20NB     bra $NBNB"}});
    const Result<Mnemonics> load = Read(FileText(table, "\r\n"));
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(load->table, table);
    EXPECT_FALSE(load->stackPage);
}

TEST(MnemonicFile, SkipsEmptyLinesCommentLinesAndAByteOrderMark) {
    const MnemonicTable table = TableWith({});
    std::string text = "\xEF\xBB\xBF; Kopf\r\n\r\n;\n";
    for (const std::string& line : table) text += line + "\n\n; dazwischen\n";
    const Result<Mnemonics> load = Read(text);
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(load->table, table);
    EXPECT_FALSE(load->stackPage);
}

TEST(MnemonicFile, TooFewEntries) {
    MnemonicTable table = TableWith({});
    std::string text;
    for (int i = 0; i < 255; ++i) text += table[i] + "\n";
    // The second line names the last line read, where the reading stopped.
    EXPECT_EQ(Read(text).Failure(),
              "\nDie Mnemonic-Datei enthaelt weniger als 256 Befehle!\n"
              "Zeile 255 der Datei KORV.MNE: " +
                  table[254] + "\n");
    EXPECT_EQ(Read("").Failure(),
              "\nDie Mnemonic-Datei enthaelt weniger als 256 Befehle!\n"
              "Die Datei KORV.MNE ist leer.\n");
}

TEST(MnemonicFile, TooManyEntriesIsReportedAtThe257thBeforeItsCommentIsChecked) {
    const std::string text = FileText(TableWith({})) + "ff   bad ; column\n";
    const Result<Mnemonics> load = Read(text);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.Failure(),
              "\nDie Mnemonic-Datei enthaelt mehr als 256 Befehle!\n"
              "Zeile 257 der Datei KORV.MNE: ff   bad ; column\n");
}

TEST(MnemonicFile, SemicolonOutsideColumn28) {
    struct Case {
        std::string line;
        bool accepted;
    };
    const Case cases[] = {
        {"9d       nop               ; column 28", true},           {"9d       nop              ; column 27", false},
        {"9d       nop                ; column 29", false},         {"9d       nop               ; two ; marks", false},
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
        const Result<Mnemonics> load = Read(text);
        EXPECT_EQ(load.HasValue(), c.accepted) << c.line;
        if (!c.accepted) {
            EXPECT_EQ(load.Failure(),
                      "\nFehler in dieser Zeile der Mnemonic-Datei:\n" + c.line +
                          "\nDer Kommentar muss in Spalte 28 beginnen!\n"
                          "Zeile 158 der Datei KORV.MNE\n");
        }
    }
}

TEST(MnemonicFile, GarbageLinesAreTakenUnchecked) {
    MnemonicTable table;
    for (int i = 0; i < 256; ++i) table[i] = std::string(1 + i % 97, static_cast<char>(0x80 + i % 100)) + "\x01\t";
    const Result<Mnemonics> load = Read(FileText(table));
    ASSERT_TRUE(load);
    EXPECT_EQ(load->table, table);
    EXPECT_FALSE(load->stackPage);
}

TEST(MnemonicFile, MissingFileNamesThePathWordWrapped) {
    const std::string path = "/nicht/vorhanden/" + std::string(60, 'x') + "/KORV.MNE";
    const Result<Mnemonics> load = LoadMnemonicFile(path, path);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.Failure(), "\nIch konnte die Datei \n" + path + " \nmit dem Mnemonic-Code nicht finden! \n");
}

TEST(MnemonicFile, ADirectoryIsNoMnemonicFile) {
    const Result<Mnemonics> load = LoadMnemonicFile(std::filesystem::temp_directory_path(), "tmp");
    EXPECT_EQ(load.Failure(), "\nIch konnte die Datei tmp mit dem Mnemonic-Code nicht finden! \n");
}

TEST(MnemonicFile, TheShippedFileLoadsWithItsPrefixPage) {
    std::ifstream in(KORV_MNE_PATH, std::ios::binary);
    const Result<Mnemonics> load = ReadMnemonicTable(in);
    ASSERT_TRUE(load) << load.Failure();
    ASSERT_TRUE(load->stackPage);
    EXPECT_EQ((*load->stackPage)[0xE6], "e6AA   lda $AA,sp");
}

// After the 256 entries, the line "[9e]" opens 256 entries for the byte
// after the prefix; without it a 257th entry stays an error.
TEST(MnemonicFile, PrefixPage) {
    const MnemonicTable table = TableWith({});
    MnemonicTable page;
    for (int i = 0; i < 256; ++i) page[i] = "p" + std::to_string(i) + " x";
    page[0x60] = "60AA   neg $AA,sp          ; Kommentar";

    const Result<Mnemonics> load = Read(FileText(table) + "\n; die Seite\n[9e]\r\n" + FileText(page, "\r\n"));
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(load->table, table);
    ASSERT_TRUE(load->stackPage);
    EXPECT_EQ(*load->stackPage, page);

    struct Case {
        std::string text;
        std::string failure;
    };
    std::string shortPage;
    for (int i = 0; i < 255; ++i) shortPage += page[i] + "\n";
    const Case cases[] = {
        {FileText(table) + "[9e]\n" + shortPage,
         "\nDie Mnemonic-Datei enthaelt nach [9e] weniger als 256 Befehle!\nZeile 512 der Datei KORV.MNE: " +
             page[254] + "\n"},
        {FileText(table) + "[9e]\n",
         "\nDie Mnemonic-Datei enthaelt nach [9e] weniger als 256 Befehle!\nZeile 257 der Datei KORV.MNE: [9e]\n"},
        {FileText(table) + "[9e]\n" + FileText(page) + "ff x\n",
         "\nDie Mnemonic-Datei enthaelt nach [9e] mehr als 256 Befehle!\nZeile 514 der Datei KORV.MNE: ff x\n"},
        // A second marker is an entry of the page, and one too many.
        {FileText(table) + "[9e]\n" + FileText(page) + "[9e]\n",
         "\nDie Mnemonic-Datei enthaelt nach [9e] mehr als 256 Befehle!\nZeile 514 der Datei KORV.MNE: [9e]\n"},
        // Any other line after the 256 entries is the 257th.
        {FileText(table) + "[9E]\n" + FileText(page),
         "\nDie Mnemonic-Datei enthaelt mehr als 256 Befehle!\nZeile 257 der Datei KORV.MNE: [9E]\n"},
        {FileText(table) + "[9e] \n" + FileText(page),
         "\nDie Mnemonic-Datei enthaelt mehr als 256 Befehle!\nZeile 257 der Datei KORV.MNE: [9e] \n"},
        {FileText(table) + "[9e]\n" + "60AA   neg $AA,sp         ; Spalte 28 nicht\n",
         "\nFehler in dieser Zeile der Mnemonic-Datei:\n60AA   neg $AA,sp         ; Spalte 28 nicht\n"
         "Der Kommentar muss in Spalte 28 beginnen!\nZeile 258 der Datei KORV.MNE\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text).Failure(), c.failure) << c.text.substr(c.text.size() - 30);

    // Before the 256th entry the marker is an entry like any other line.
    MnemonicTable early = table;
    early[0xFF] = "[9e]";
    const Result<Mnemonics> asEntry = Read(FileText(early));
    ASSERT_TRUE(asEntry) << asEntry.Failure();
    EXPECT_EQ(asEntry->table[0xFF], "[9e]");
    EXPECT_FALSE(asEntry->stackPage);
}

}  // namespace
}  // namespace korv
