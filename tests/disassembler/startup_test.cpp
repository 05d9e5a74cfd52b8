// korv's start-up: command line, KORV.MNE, the binary file and the terminal,
// with every message and exit code, run in-process.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "binary_loader.h"
#include "command_line.h"
#include "korv_program.h"
#include "number_parsing.h"
#include "scripted_terminal.h"
#include "temp_directory.h"
#include "test_support.h"
#include "word_wrap.h"

namespace korv {
namespace {

using testing::ScriptedTerminal;
using testing::TempDirectory;

std::string ShippedMnemonicText() { return testing::FileText(testing::ShippedTable()); }

class Startup : public ::testing::Test {
protected:
    Startup() : programPath_(programDirectory_.Path()) { programDirectory_.Write("KORV.MNE", ShippedMnemonicText()); }

    int Run(const std::vector<std::string>& words, std::deque<Key> keys = {}) {
        console_.str("");
        ProgramEnvironment environment{
            console_,
            programPath_,
            true,
            [&]() -> Result<std::unique_ptr<Terminal>> {
                if (!terminalAvailable_) return Refusal{"Kein Terminal."};
                return std::unique_ptr<Terminal>(std::make_unique<ScriptedTerminal>(keys, events_));
            },
            [] { return std::unique_ptr<std::ostream>(); },
            [] { return DateTime{}; },
        };
        return RunKorv(words, environment);
    }

    std::string Binary(const std::string& content) { return data_.Write("prog.bin", content).string(); }

    TempDirectory programDirectory_;
    std::filesystem::path programPath_;  // where korv looks for KORV.MNE
    TempDirectory data_;
    std::ostringstream console_;
    std::vector<std::string> events_;
    bool terminalAvailable_ = true;
};

const std::string kUsageText =
    "Disassembler f\x81r MC6808 - Version 1.2\n\n"
    "Aufruf: KORV BINAERDATEI [ORG-ADRESSE [START-ADRESSE]]\n\n"
    "Wobei BINAERDATEI der Name einer Datei ist, die den MC6808-Maschinencode\n"
    "enth\x84lt. ORG-ADRESSE ist die Adresse, an der das erste Byte der Datei in den\n"
    "Speicher geladen werden soll. START-ADRESSE gibt die Adresse an, an der die\n"
    "Disassemblierung beginnen soll. Die \x9A"
    "bergabe von ORG-ADRESSE und START-ADRESSE\n"
    "ist optional. Defaultm\x84\xE1ig ist ORG-ADRESSE sowie START-ADRESSE gleich $fd01.\n\n"
    "Zum Disassemblieren wird die Mnemonicdatei KORV.MNE im selben Verzeichnis,\n"
    "in dem auch KORV.EXE steht, ben\x94tigt.\n\n";

TEST_F(Startup, UsageWithoutReadingAnyFile) {
    std::filesystem::remove(programDirectory_.Path() / "KORV.MNE");
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{}, {"?"}, {"/?"}, {"-?"}, {"-h"}, {"  "}, {"", " -h "}}) {
        EXPECT_EQ(Run(words), 0);
        EXPECT_EQ(console_.str(), kUsageText);
    }
    EXPECT_TRUE(events_.empty());
}

TEST_F(Startup, HelpListsTheOptionsAfterTheUsage) {
    std::filesystem::remove(programDirectory_.Path() / "KORV.MNE");
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(console_.str(),
              kUsageText +
                  "Optionen (vor oder nach BINAERDATEI):\n"
                  "  --list            die Disassemblierung auf die Standardausgabe schreiben,\n"
                  "                    ohne Terminal; END-ADRESSE nach START-ADRESSE begrenzt sie\n"
                  "  --analyse         mit --list: Code und Daten getrennt, mit Namen und\n"
                  "                    Querverweisen (auch --analyze); ohne --list beginnt der\n"
                  "                    Bildschirm mit der Ansicht mit Analyse\n"
                  "  --asm             Quelltext fuer sdas6808 auf die Standardausgabe, aus dem\n"
                  "                    sdas6808 und sdld6808 genau die geladenen Bytes machen\n"
                  "  --entry ADRESSE   hier beginnt Code (auch mehrmals)\n"
                  "  --info DATEI      Bereiche, Einsprungpunkte, Namen und Kommentare\n"
                  "  --start ADRESSE   START-ADRESSE, ohne ORG-ADRESSE anzugeben\n"
                  "  --format=FORMAT   bin (Binaerdatei), srec (Motorola S-Records), ihex\n"
                  "                    (Intel HEX) oder dat (velco); ohne die Option wird das\n"
                  "                    Format am Inhalt erkannt\n"
                  "  --uprogbase ADR   .dat: UPROGBASE, die Adresse des BASIC-Codes; sein\n"
                  "                    erstes Byte liegt bei ADR + 4\n"
                  "  --symbols DATEI   Namen fuer Adressen, auch aus mehreren Dateien: NoICE von\n"
                  "                    sdld6808 -j (DEF name 0xADRESSE), PROG.sym von velco\n"
                  "                    (NAME = $ADRESSE), NAME EQU $ADRESSE, die Symboltabelle\n"
                  "                    von sdas6808 -s und die Map von sdld6808 -m\n"
                  "  --trace N         N Befehle ab START-ADRESSE ausfuehren (68HC08), je Befehl\n"
                  "                    eine Zeile mit den Registern danach; am Ende der Zustand\n"
                  "  --break ADRESSE   --trace haelt vor dem Befehl an ADRESSE an (mehrmals moeglich)\n"
                  "  --reset           --trace beginnt am Reset-Vektor ($FFFE) statt an START-ADRESSE\n"
                  "  --quiet           --trace schreibt nur den Zustand am Ende\n"
                  "  --help            diese Hilfe\n"
                  "  --version         die Version zeigen\n"
                  "  --                beendet die Optionen\n"
                  "\n"
                  "Adressen ohne Praefix sind dezimal; hexadezimal mit $ oder 0x, dazu &h, &o, &b.\n"
                  "Eine S-Record- oder Intel-HEX-Datei laedt jedes Byte an seine Adresse;\n"
                  "ORG-ADRESSE verschiebt sie so, dass ihr niedrigstes Byte dort liegt.\n"
                  "Eine .dat-Datei von velco laedt ihre SYS-Bytes ab ORG-ADRESSE (Vorgabe $fd01),\n"
                  "ihren BASIC-Code nur mit --uprogbase.\n"
                  "Aufruf mit --list: korv --list [OPTIONEN] BINAERDATEI [ORG-ADRESSE\n"
                  "  [START-ADRESSE [END-ADRESSE]]]\n"
                  "Im Bildschirm schaltet a oder Alt+A die Ansicht mit Analyse ein und aus.\n"
                  "Aufruf mit --trace: korv --trace N [OPTIONEN] BINAERDATEI [ORG-ADRESSE\n"
                  "  [START-ADRESSE]]; wo nichts geladen ist, liest der Prozessor 0.\n"
                  "\n");
    EXPECT_TRUE(events_.empty());
}

TEST_F(Startup, SymbolFilesGiveTheWindowItsNames) {
    const std::string first = data_.Write("prog.noi", "DEF l_CODE 0x0\nDEF s_CODE 0x0\nDEF start 0xFD01\n").string();
    const std::string second = data_.Write("PROG.sym", "; velco\r\nANFANG = $FD01\r\nWEITER = $FD02\r\n").string();
    EXPECT_EQ(Run({"--symbols", first, "--symbols=" + second, Binary("\x9D\x9D")}, {NamedKey(KeyName::Down)}), 0);
    ASSERT_GE(events_.size(), 2u);
    EXPECT_EQ(events_[0].substr(0, 24), "start:                  ");  // the first file's name for fd01
    EXPECT_EQ(events_[1].substr(0, 24), "WEITER:                 ");
    EXPECT_EQ(console_.str(), "\nAuf Wiedersehen!\n");
}

TEST_F(Startup, BadSymbolFileIsRefusedBeforeTheScreen) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(data_.Path());
    data_.Write("prog.sym", "START = $E000\nWARTE $E01D\n");
    const int bad = Run({"--symbols", "prog.sym", Binary("\x9D")});
    const std::string badText = console_.str();
    const int missing = Run({"--symbols", "fehlt.noi", Binary("\x9D")});
    std::filesystem::current_path(previous);
    EXPECT_EQ(bad, 255);
    EXPECT_EQ(badText,
              "\nDie Symboldatei prog.sym kann in Zeile 2 nicht gelesen werden: erwartet wird \n"
              "NAME = $ADRESSE, NAME EQU $ADRESSE oder DEF NAME 0xADRESSE \n");
    EXPECT_EQ(missing, 255);
    EXPECT_EQ(console_.str(), "\nIch konnte die Datei fehlt.noi nicht finden! \n");
    EXPECT_TRUE(events_.empty());
}

TEST_F(Startup, MissingMnemonicFileIsReportedBeforeTheBinary) {
    std::filesystem::remove(programDirectory_.Path() / "KORV.MNE");
    EXPECT_EQ(Run({"nix.bin"}), 255);
    const std::string path = (programDirectory_.Path() / "KORV.MNE").string();
    EXPECT_EQ(console_.str().substr(0, 22 + path.size()), "\nIch konnte die Datei " + path);
    EXPECT_EQ(console_.str().substr(console_.str().size() - 9), "finden! \n");

    // With a path of known length, the whole text: words of 4, 7, 4, 6, 27,
    // 4, 4, 14 and 6 columns (each with its blank) fill 76 columns, and
    // "finden! " does not fit in the 4 left.
    programPath_ = "/nonexistent/korv";
    EXPECT_EQ(Run({"nix.bin"}), 255);
    EXPECT_EQ(console_.str(),
              "\nIch konnte die Datei /nonexistent/korv/KORV.MNE mit dem Mnemonic-Code nicht \nfinden! \n");
}

TEST_F(Startup, BadMnemonicFiles) {
    const MnemonicTable table = testing::ShippedTable();
    std::string shortFile;
    for (int i = 0; i < 255; ++i) shortFile += table[i] + "\n";
    programDirectory_.Write("KORV.MNE", shortFile);
    EXPECT_EQ(Run({Binary("x")}), 255);
    const std::string shownPath = (programDirectory_.Path() / "KORV.MNE").string();
    EXPECT_EQ(console_.str(),
              "\nDie Mnemonic-Datei enthaelt weniger als 256 Befehle!\nZeile 255 der Datei " + shownPath + ": " +
                  table[254] + "\n");

    programDirectory_.Write("KORV.MNE", ShippedMnemonicText() + "9d nop\n");
    EXPECT_EQ(Run({Binary("x")}), 255);
    EXPECT_EQ(console_.str().substr(0, console_.str().find("Zeile ")),
              "\nDie Mnemonic-Datei enthaelt mehr als 256 Befehle!\n");
    EXPECT_TRUE(console_.str().ends_with(" der Datei " + shownPath + ": 9d nop\n")) << console_.str();
    EXPECT_TRUE(events_.empty());
}

TEST_F(Startup, MnemonicFileOfGarbageStillRuns) {
    std::string garbage;
    for (int i = 0; i < 256; ++i)
        garbage +=
            std::string(static_cast<std::size_t>(i % 50), static_cast<char>(0x80 + i % 90)) + "\x07 AABBNBNBCCCC\n";
    programDirectory_.Write("KORV.MNE", garbage);
    EXPECT_EQ(Run({Binary("\x01\x02\x03")}, {NamedKey(KeyName::PageDown), NamedKey(KeyName::Down)}), 0);
    EXPECT_EQ(events_.back(), "closed");
}

TEST_F(Startup, MissingBinary) {
    EXPECT_EQ(Run({(data_.Path() / "nix.bin").string()}), 255);
    EXPECT_EQ(console_.str(), "\nIch konnte die Datei " + (data_.Path() / "nix.bin").string() + " nicht finden! \n");
    EXPECT_EQ(Run({data_.Path().string()}), 255);  // a directory is no binary file
    EXPECT_EQ(console_.str().substr(0, 22), "\nIch konnte die Datei ");
}

TEST_F(Startup, FileNamesAreShownInTheConsoleCodePage) {
    EXPECT_EQ(Run({"m\xC3\xBCll.bin"}), 255);  // UTF-8 on the command line
    EXPECT_EQ(console_.str(), "\nIch konnte die Datei m\x81ll.bin nicht finden! \n");
}

TEST_F(Startup, FileBeyondTheAddressSpace) {
    Binary(std::string(0x300, '\0'));
    // From the data directory the file is named "prog.bin", which fixes where
    // the 80-column rows break (each word is followed by its blank).
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(data_.Path());
    const int exitCode = Run({"prog.bin"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(exitCode, 255);
    EXPECT_EQ(console_.str(),
              "\n"
              "Es wurde versucht den Inhalt der Datei prog.bin in den Speicher ab Adresse \n"
              "$FD01 bis $10000 zu laden. Dieser Bereich liegt ausserhalb des gueltigen \n"
              "Adressraums der an Adresse $0 beginnt und bis Adresse $ffff reicht. Bitte die \n"
              "Groesse der Datei (768) und deren Offset im Speicher (Org=$FD01) ueberpruefen. \n");
    EXPECT_TRUE(events_.empty());
}

// An origin is taken as it is written, not modulo 65536 as the start address.
TEST_F(Startup, OriginBeyondTheAddressSpaceIsRefused) {
    Binary("\x9D");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(data_.Path());
    const int exitCode = Run({"prog.bin", "65537"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(exitCode, 255);
    EXPECT_EQ(console_.str(),
              "\n"
              "Es wurde versucht den Inhalt der Datei prog.bin in den Speicher ab Adresse \n"
              "$10001 bis $10001 zu laden. Dieser Bereich liegt ausserhalb des gueltigen \n"
              "Adressraums der an Adresse $0 beginnt und bis Adresse $ffff reicht. Bitte die \n"
              "Groesse der Datei (1) und deren Offset im Speicher (Org=$10001) ueberpruefen. \n");
    EXPECT_TRUE(events_.empty());
}

TEST_F(Startup, WholeAddressSpaceLoadsAtOriginZero) {
    std::string image(0x10000, '\x9D');
    image[0xFFFF] = '\x81';
    EXPECT_EQ(Run({Binary(image), "0", "$fffe"}, {NamedKey(KeyName::Down)}), 0);
    EXPECT_EQ(events_[0].substr(0, 24), "fffe : 9d       nop     ");
    EXPECT_EQ(events_[1].substr(0, 24), "ffff : 81       rts     ");
    EXPECT_EQ(console_.str(), "\nAuf Wiedersehen!\n");
}

TEST_F(Startup, TerminalIsClosedBeforeTheGoodbye) {
    EXPECT_EQ(Run({Binary("\x9D")}, {CharacterKey('q'), NamedKey(KeyName::Return)}), 0);
    ASSERT_GE(events_.size(), 2u);
    EXPECT_EQ(events_.back(), "closed");
    EXPECT_EQ(console_.str(), "\nAuf Wiedersehen!\n");
}

TEST_F(Startup, TerminalResizeRedrawsTheViewer) {
    EXPECT_EQ(Run({Binary("\x9D")}, {NamedKey(KeyName::Resize)}), 0);
    // On 50 rows the tenth row from the bottom is a dump row.
    ASSERT_GE(events_.size(), 3u);
    EXPECT_EQ(events_[1].substr(25, 4), "fe71");
}

TEST_F(Startup, NoTerminal) {
    terminalAvailable_ = false;
    EXPECT_EQ(Run({Binary("\x9D")}), 255);
    EXPECT_EQ(console_.str(), "\nKein Terminal. \n");
}

TEST(WordWrap, BreaksBeforeAWordThatDoesNotFit) {
    EXPECT_EQ(WordWrap("eins  zwei drei", 11), "eins zwei \ndrei \n");
    EXPECT_EQ(WordWrap("eins zwei drei", 10), "eins zwei \ndrei \n");
    EXPECT_EQ(WordWrap("eins zwei drei", 9), "eins \nzwei \ndrei \n");
    EXPECT_EQ(WordWrap("ueberlangeswort x", 5), "ueberlangeswort \nx \n");
    EXPECT_EQ(WordWrap(""), "\n");
}

// Loading itself.
TEST(BinaryLoader, PlacesTheBytesAtTheOrigin) {
    TempDirectory directory;
    MemoryImage memory;
    const Result<std::uint64_t> load =
        LoadBinaryFile(directory.Write("a.bin", "\x11\x22\x33"), "a.bin", 0xFFFD, memory);
    ASSERT_TRUE(load) << load.Failure();
    EXPECT_EQ(*load, 3u);
    EXPECT_EQ(memory.At(0xFFFC), 0x00);
    EXPECT_EQ(memory.At(0xFFFD), 0x11);
    EXPECT_EQ(memory.At(0xFFFF), 0x33);
    EXPECT_EQ(memory.At(0x0000), 0x00);
}

TEST(BinaryLoader, SizesAndOriginsAtTheLimits) {
    TempDirectory directory;
    struct Case {
        std::size_t size;
        std::uint32_t origin;
        bool loaded;
        const char* range;  // the addresses the message names
    };
    const Case cases[] = {
        {0, 0xFD01, true, ""},
        {0, 0x0000, true, ""},
        {0x10000, 0, true, ""},
        {1, 0xFFFF, true, ""},
        {2, 0xFFFF, false, "ab Adresse $FFFF bis $10000 zu laden."},
        {0x10001, 0, false, "ab Adresse $0 bis $10000 zu laden."},
        {1, 0x70000, false, "ab Adresse $70000 bis $70000 zu laden."},
        {0, 0x10000, false, "ab Adresse $10000 bis $FFFF zu laden."},
        {1, 0xFFFFFFFF, false, "ab Adresse $FFFFFFFF bis $FFFFFFFF zu laden."},
    };
    for (const Case& c : cases) {
        MemoryImage memory;
        const auto file = directory.Write("f.bin", std::string(c.size, '\x5A'));
        const Result<std::uint64_t> load = LoadBinaryFile(file, "f.bin", c.origin, memory);
        EXPECT_EQ(load.HasValue(), c.loaded) << c.size << " at " << c.origin;
        std::string failure = load.Failure();
        std::erase(failure, '\n');
        if (c.loaded) {
            EXPECT_EQ(*load, c.size);
        } else {
            EXPECT_NE(failure.find("(" + std::to_string(c.size) + ")"), std::string::npos) << failure;
        }
        if (!c.loaded) {
            EXPECT_NE(failure.find(c.range), std::string::npos) << failure;
        } else if (c.size > 0) {
            EXPECT_EQ(memory.At(c.origin + c.size - 1), 0x5A);
        }
    }
}

TEST(BinaryLoader, HugeFileIsRefusedWithoutReadingIt) {
    TempDirectory directory;
    const auto file = directory.Path() / "huge.bin";
    std::ofstream(file, std::ios::binary).put('x');
    std::filesystem::resize_file(file, std::uint64_t{1} << 30);  // sparse: no disk space, but 1 GB to read
    MemoryImage memory;
    const Result<std::uint64_t> load = LoadBinaryFile(file, "huge.bin", 0, memory);
    EXPECT_FALSE(load);
    EXPECT_NE(load.Failure().find("(1073741824)"), std::string::npos);
    EXPECT_EQ(memory.At(0), 0);
}

TEST(BinaryLoader, EndlessStreamIsReadOnlyAsFarAsItCouldFit) {
    MemoryImage memory;
    const Result<std::uint64_t> load = LoadBinaryFile("/dev/zero", "/dev/zero", 0xFF00, memory);
    EXPECT_FALSE(load);
    EXPECT_NE(load.Failure().find("(257)"), std::string::npos) << load.Failure();
}

// The command line.
TEST(CommandLineWords, OptionsBeforeAndAfterTheFile) {
    const auto both = ParseCommandLine({"--symbols", "a.noi", "--symbols=b c.sym", "prog.bin", "$e000"});
    ASSERT_TRUE(both) << both.Failure();
    EXPECT_EQ(both->symbolFiles, (std::vector<std::string>{"a.noi", "b c.sym"}));
    EXPECT_EQ(both->binaryFile, "prog.bin");
    EXPECT_EQ(both->origin, 0xE000u);

    const auto ended = ParseCommandLine({"--", "--symbols", "$e000"});
    ASSERT_TRUE(ended) << ended.Failure();
    EXPECT_EQ(ended->binaryFile, "--symbols");
    EXPECT_TRUE(ended->symbolFiles.empty());

    // After the file, among the addresses, an option is an option too.
    const auto afterFile = ParseCommandLine({"prog.bin", "--symbols", "a.noi", "$e000", "--list", "--asm"});
    ASSERT_TRUE(afterFile) << afterFile.Failure();
    EXPECT_EQ(afterFile->symbolFiles, (std::vector<std::string>{"a.noi"}));
    EXPECT_EQ(afterFile->origin, 0xE000u);
    EXPECT_EQ(afterFile->action, StartOptions::Action::List);
    EXPECT_EQ(afterFile->form, StartOptions::Form::Assembler);
    const auto missing = ParseCommandLine({"prog.bin", "--symbols"});
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Failure(), "\nOption --symbols braucht einen Dateinamen \n");

    // --start without ORG-ADRESSE; the word wins when both are given.
    const auto start = ParseCommandLine({"p.s19", "--start", "0xe010", "--entry=$e100", "--entry", "57600"});
    ASSERT_TRUE(start) << start.Failure();
    EXPECT_EQ(start->origin, std::nullopt);
    EXPECT_EQ(start->startAddress, 0xE010);
    EXPECT_EQ(start->entries, (std::vector<std::uint16_t>{0xE100, 0xE100}));
    const auto both2 = ParseCommandLine({"p.bin", "--start=$e010", "$e000", "$e020"});
    ASSERT_TRUE(both2);
    EXPECT_EQ(both2->startAddress, 0xE020);

    const auto analysed = ParseCommandLine({"--analyze", "p.bin", "--info", "p.info", "--uprogbase", "$8000"});
    ASSERT_TRUE(analysed) << analysed.Failure();
    EXPECT_EQ(analysed->action, StartOptions::Action::View);
    EXPECT_EQ(analysed->form, StartOptions::Form::Analysed);
    EXPECT_EQ(analysed->infoFile, "p.info");
    EXPECT_EQ(analysed->uprogbase, 0x8000);

    const auto help = ParseCommandLine({"--symbols", "a.noi", "--help", "prog.bin"});
    ASSERT_TRUE(help);
    EXPECT_EQ(help->action, StartOptions::Action::Help);
}

TEST(CommandLineWords, OptionsRefused) {
    struct Case {
        std::vector<std::string> words;
        const char* failure;
    };
    const Case cases[] = {
        {{"--lst", "prog.bin"}, "\nunbekannte Option --lst - korv --help zeigt die Optionen \n"},
        {{"--format=elf", "prog.bin"}, "\nunbekanntes Dateiformat 'elf' - bekannt sind bin, srec, ihex und dat \n"},
        {{"--format"}, "\nunbekanntes Dateiformat '' - bekannt sind bin, srec, ihex und dat \n"},
        {{"--symbol=x", "prog.bin"}, "\nunbekannte Option --symbol - korv --help zeigt die Optionen \n"},
        {{"--symbols"}, "\nOption --symbols braucht einen Dateinamen \n"},
        {{"--symbols=", "prog.bin"}, "\nOption --symbols braucht einen Dateinamen \n"},
        {{"--symbols", "a.noi"}, "\nBINAERDATEI fehlt - korv --help zeigt den Aufruf \n"},
        {{"prog.bin", "--start"}, "\nOption --start braucht eine Adresse \n"},
        {{"prog.bin", "--info="}, "\nOption --info braucht einen Dateinamen \n"},
        {{"--entry", "e000", "prog.bin"},
         "\nungueltige Adresse 'e000' - ohne $ oder 0x davor ist eine Adresse dezimal, \nhexadezimal ist z.B. $e000 "
         "\n"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine(c.words);
        EXPECT_FALSE(parsed) << c.words[0];
        EXPECT_EQ(parsed.Failure(), c.failure) << c.words[0];
    }
}

TEST(CommandLineWords, WordsAndDefaults) {
    const auto plain = ParseCommandLine({"prog.bin"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->action, StartOptions::Action::View);
    EXPECT_EQ(plain->binaryFile, "prog.bin");
    EXPECT_EQ(plain->origin, std::nullopt);  // the loader's default, $fd01 for a raw file
    EXPECT_EQ(plain->startAddress, std::nullopt);
    EXPECT_EQ(plain->format, FileFormat::Detect);

    // ORG alone leaves the start address at its default.
    const auto org = ParseCommandLine({"prog.bin", "$e000"});
    EXPECT_EQ(org->origin, 0xE000u);
    EXPECT_EQ(org->startAddress, std::nullopt);

    const auto all = ParseCommandLine({"my file.bin", "&he000", "&h1e123", "ignored"});
    EXPECT_EQ(all->binaryFile, "my file.bin");
    EXPECT_EQ(all->origin, 0xE000u);
    EXPECT_EQ(all->startAddress, 0xE123);      // modulo 65536
    EXPECT_EQ(all->endAddress, std::nullopt);  // the viewer ignores a fourth word
}

TEST(NumberParsing, CommandLineNotations) {
    struct Case {
        const char* word;
        std::optional<std::uint32_t> value;  // nothing: refused
    };
    const Case cases[] = {
        {"$fd01", 0xFD01},
        {"$FD01", 0xFD01},
        {"&hfd01", 0xFD01},
        {"&HFD01", 0xFD01},
        {"100", 100},
        {"&o17", 017},
        {"&b101", 5},
        {"0x100", 0x100},
        {"0XfD01", 0xFD01},
        {"0", 0},
        {"007", 7},
        {"65536", 0x10000},
        {"99999999999999999999999", 0xFFFFFFFF},
        {"$123456789", 0xFFFFFFFF},
        // Not read to the end by their notation.
        {"e000", {}},
        {"zz", {}},
        {"$e00g", {}},
        {"12ab", {}},
        {"$12xy", {}},
        {"&o19", {}},
        {"&b102", {}},
        {"", {}},
        {"$", {}},
        {"&h", {}},
        {"0x", {}},
        {"0xg", {}},
        {"#12", {}},
        {"&x1", {}},
        {"-1", {}},
        {"1 2", {}},
        {"+5", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLineNumber(c.word), c.value) << c.word;
    EXPECT_EQ(ParseCommandLineAddress("$123456789"), 0x6789);
    EXPECT_EQ(ParseCommandLineAddress("65537"), 1);
    EXPECT_EQ(ParseCommandLineAddress("e000"), std::nullopt);
}

TEST(NumberParsing, CommandArguments) {
    struct Case {
        const char* argument;
        std::optional<std::uint16_t> value;  // nothing: refused
    };
    const Case cases[] = {
        {"100", 0x100},    {"$100", 0x100}, {"&h100", 0x100}, {"#100", 100},    {"&o17", 017},    {"&b101", 5},
        {"1fd01", 0xFD01}, {"#65537", 1},   {"ffff", 0xFFFF}, {"e000", 0xE000}, {"E000", 0xE000}, {"0x10", 0x10},
        {"0b1", 0xB1},     {"0", 0},        {"zz", {}},       {"#", {}},        {"&x1", {}},      {"#12x", {}},
        {"#ff", {}},       {"$", {}},       {"12 34", {}},    {"0x", {}},       {"g", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCommandAddress(c.argument), c.value) << c.argument;
}

TEST_F(Startup, AddressWordsNotReadToTheirEndAreRefused) {
    const std::string binary = Binary("\x9D");
    // Each word is followed by its blank; the hint does not fit after
    // "Adresse 'e000' - ohne $ oder 0x davor ist eine Adresse dezimal, " (65
    // columns) from "hexadezimal" on.
    for (const char* word : {"e000", "zz", "$e00g"}) {
        EXPECT_EQ(Run({binary, word}), 255) << word;
        EXPECT_EQ(console_.str(),
                  "\nungueltige Adresse '" + std::string(word) +
                      "' - ohne $ oder 0x davor ist eine Adresse dezimal, \nhexadezimal ist z.B. "
                      "$e000 \n")
            << word;
        EXPECT_EQ(Run({binary, "$e000", word}), 255) << word;
        EXPECT_TRUE(console_.str().starts_with("\nungueltige Adresse '" + std::string(word) + "'")) << word;
    }
    EXPECT_TRUE(events_.empty());  // refused before the screen is set up

    // Refused before KORV.MNE is read.
    std::filesystem::remove(programDirectory_.Path() / "KORV.MNE");
    EXPECT_EQ(Run({binary, "0x"}), 255);
    EXPECT_TRUE(console_.str().starts_with("\nungueltige Adresse '0x'")) << console_.str();

    // "0x" followed by hexadecimal digits is hexadecimal, as in C.
    programDirectory_.Write("KORV.MNE", ShippedMnemonicText());
    EXPECT_EQ(Run({binary, "0xfd01", "0xFD01"}, {NamedKey(KeyName::Escape)}), 0);
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_[0].substr(0, 24), "fd01 : 9d       nop     ");
}

}  // namespace
}  // namespace korv
