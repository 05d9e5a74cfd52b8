// What the velco program leaves on the disk: only the .dat beside its source,
// and when that cannot be written, a clear message, exit status 255 and no
// partial file.
//
// The tests run as root in CI, where permission bits stop no write: a full
// disk is a stand-in for the write call of the file layer, a file size limit
// cuts a write short half-way, and a read-only directory is one the program
// cannot write to because it runs as the user nobody.
#include <gtest/gtest.h>

#include "full_disk.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../common/directory_snapshot.h"
#include "compile_helpers.h"
#include "shell_command.h"
#include "driver/driver.h"
#include "source/file_system.h"

namespace velco::testing {
namespace {

namespace fs = std::filesystem;

using Tree = veltrix::testing::DirectoryTree;
using veltrix::testing::SnapshotOf;

using RunResult = ShellResult;

const std::string kBanner = "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n";

class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "velco_output_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Open to every user: one test runs the program as nobody.
        fs::permissions(dir_,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
        fs::create_directories(dir_ / "work");
        fs::create_directories(dir_ / "src");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_ / "src", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    void Write(const std::string& name, const std::string& content) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }

    // Runs velco in the directory work/ with the arguments; `prefix` comes
    // before the program in the shell command (limits, another user). The
    // output goes outside the tree that the tests look at.
    RunResult Run(const std::string& arguments, const std::string& prefix = "",
                  const std::string& program = VELCO_EXECUTABLE) {
        return RunShellCommand(
            "cd '" + (dir_ / "work").string() + "' && " + prefix + " env LC_ALL=C '" + program + "' " + arguments,
            dir_.string() + ".out");
    }

    // A program whose .dat has more than 4 KB, so that writing it takes more
    // than one block.
    void WriteLargeProgram() {
        std::string source = "TABLE T BYTE\r\n";
        for (int i = 0; i < 500; ++i) source += "100 200 255 128\r\n";
        Write("src/PROG.BAS", source + "TABEND\r\n");
    }

    static std::vector<std::string> NamesIn(const Tree& tree) {
        std::vector<std::string> names;
        for (const auto& [name, content] : tree) names.push_back(name);
        return names;
    }

    static std::string Tail(const std::string& output, int lines) {
        std::size_t at = output.size();
        for (int i = 0; i <= lines && at != std::string::npos && at > 0; ++i) at = output.rfind('\n', at - 1);
        return at == std::string::npos ? output : output.substr(at + 1);
    }

    fs::path dir_;
};

TEST_F(OutputFiles, OnlyTheDatBesideTheSourceIsWritten) {
    Write("src/PROG.BAS", "INCLUDE \"defs.bas\"\r\nTABLE T BYTE \"t.tab\"\r\nSYSCODE \"s.s19\"\r\nPRINT X\r\n");
    Write("src/DEFS.BAS", "DEFINE X WORD\r\n");
    Write("src/T.TAB", "1 2 3\r\n");
    Write("src/S.S19", "S1050100010278\r\n");
    Write("src/OTHER.dat", "another program's .dat");
    Write("work/PROG.dat", "a .dat in the current directory");
    const Tree before = SnapshotOf(dir_);

    const RunResult first = Run("../src/prog.bas");
    ASSERT_EQ(first.status, 0) << first.output;
    Tree expected = before;
    expected["src/PROG.dat"] = "file CCTRL-BASIC\r\n8\r\n1 2 3 23 0 30 38 255 \r\n2\r\n1 2 ";
    EXPECT_EQ(SnapshotOf(dir_), expected);

    // Again, over its own old .dat: the same tree.
    const RunResult second = Run("../src/prog.bas");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(SnapshotOf(dir_), expected);
}

TEST_F(OutputFiles, AFailedRunDeletesOnlyItsOwnOldDat) {
    Write("src/PROG.BAS", "BAUD X\r\n");
    Write("src/PROG.dat", "the .dat of an earlier run");
    // Names match whatever their case, but an exact match comes first.
    Write("src/prog.dat", "a .dat of another case, which is another file here");
    Write("src/OTHER.dat", "another program's .dat");
    Write("work/PROG.dat", "a .dat in the current directory");
    Tree expected = SnapshotOf(dir_);
    expected.erase("src/PROG.dat");

    const RunResult r = Run("../src/PROG.BAS");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(SnapshotOf(dir_), expected);
}

// With -l the listing and the symbol file join the .dat, named after the
// source as it is; old ones go at start-up even when the run then fails.
// Without -l neither is written nor touched.
TEST_F(OutputFiles, TheListingFilesComeWithTheDatOnlyWhenAskedFor) {
    Write("src/PROG.BAS", "PRINT 1\r\n");
    Write("src/PROG.lst", "an old listing");
    Write("src/PROG.sym", "an old symbol file");
    Tree expected = SnapshotOf(dir_);

    ASSERT_EQ(Run("../src/PROG.BAS").status, 0);
    expected["src/PROG.dat"] = "file CCTRL-BASIC\r\n4\r\n39 30 38 255 \r\n0\r\n";
    EXPECT_EQ(SnapshotOf(dir_), expected) << "without -l the old listing files stay as they were";

    ASSERT_EQ(Run("-l ../src/PROG.BAS").status, 0);
    Tree after = SnapshotOf(dir_);
    ASSERT_EQ(after.count("src/PROG.lst"), 1u);
    ASSERT_EQ(after.count("src/PROG.sym"), 1u);
    const std::string listing = after["src/PROG.lst"];
    EXPECT_TRUE(listing.starts_with("file Veltrix/BASIC-Compiler Version 0.91\r\nQuelldatei:    ../SRC/PROG.BAS\r\n"))
        << listing;
    EXPECT_NE(listing.find("\r\n0005 1E                               PRINT.NUM\r\n"), std::string::npos) << listing;
    EXPECT_TRUE(listing.ends_with("\r\n\r\n"));
    EXPECT_EQ(after["src/PROG.sym"],
              "file ; ohne Variablen, Labels, Tabellen und Prozeduren: URAMBASE und UPROGBASE sind nicht definiert\r\n"
              "; nie enthalten: BIT-Variablen, Ports, Konstanten und die internen Labels des Compilers\r\n");
    after.erase("src/PROG.lst");
    after.erase("src/PROG.sym");
    expected.erase("src/PROG.lst");
    expected.erase("src/PROG.sym");
    EXPECT_EQ(after, expected) << "nothing else is written";

    // A failed run with -l leaves none of the three.
    Write("src/PROG.BAS", "BAUD X\r\n");
    EXPECT_EQ(Run("-l ../src/PROG.BAS").status, 255);
    expected.erase("src/PROG.dat");
    expected["src/PROG.BAS"] = "file BAUD X\r\n";
    EXPECT_EQ(SnapshotOf(dir_), expected);
}

using veltrix::testing::FullDisk;

// A disk that fills up while the files are written: the report names the
// file, no file of the run stands (a .dat without its listing neither), and
// nothing hidden stays beside them. Old listing files are gone as they are
// after any failed run.
TEST_F(OutputFiles, AFullDiskIsReportedAndNotTakenForSuccess) {
    WriteLargeProgram();  // a .dat of some 8 KB
    ASSERT_EQ(Run("-l ../src/PROG.BAS").status, 0);
    const long listingBytes = static_cast<long>(fs::file_size(dir_ / "src/PROG.lst"));
    const long allBytes = listingBytes + static_cast<long>(fs::file_size(dir_ / "src/PROG.sym"));
    const struct {
        const char* what;
        bool listing;
        long room;  // bytes the disk takes
        const char* failed;
    } cases[] = {
        {"full from the start", false, 0, "PROG.dat"},
        {"full half-way through the .dat", false, 4000, "PROG.dat"},
        {"full in the listing", true, listingBytes / 2, "PROG.lst"},
        {"full in the .dat after the listing files", true, allBytes + 100, "PROG.dat"},
    };
    for (const auto& c : cases) {
        Write("src/PROG.lst", "an old listing");
        Write("src/PROG.sym", "an old symbol file");
        Write("src/PROG.dat", "an old .dat");
        Tree expected = SnapshotOf(dir_);
        expected.erase("src/PROG.dat");
        if (c.listing) {
            expected.erase("src/PROG.lst");
            expected.erase("src/PROG.sym");
        }

        HostFileSystem files(false);
        files.SetWriteCall(FullDisk::Write);
        FullDisk::room = c.room;
        std::ostringstream out;
        std::ostringstream err;
        std::vector<std::string> arguments;
        if (c.listing) arguments.push_back("-l");
        arguments.push_back((dir_ / "src/PROG.BAS").string());
        EXPECT_EQ(RunProgram(arguments, out, err, files), 255) << c.what;
        EXPECT_NE(out.str().find(std::string(c.failed) + "' konnte nicht geschrieben werden\nInterner Fehler " +
                                 std::to_string(ENOSPC) + " an Adresse 1301\n"),
                  std::string::npos)
            << c.what << "\n"
            << out.str();
        EXPECT_EQ(NamesIn(SnapshotOf(dir_)), NamesIn(expected)) << c.what;
    }
}

// The new files replace whatever stood under their names; nothing is
// written through a symbolic link or into a device that stands there.
TEST_F(OutputFiles, ALinkUnderAnOutputNameIsReplacedNotWrittenThrough) {
    Write("src/PROG.BAS", "PRINT 1\r\n");
    Write("elsewhere.txt", "another file");
    fs::create_symlink("/dev/full", dir_ / "src/PROG.dat");
    fs::create_symlink("../elsewhere.txt", dir_ / "src/PROG.lst");
    fs::create_symlink("/dev/null", dir_ / "src/PROG.sym");
    const RunResult r = Run("-l ../src/PROG.BAS");
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* name : {"src/PROG.dat", "src/PROG.lst", "src/PROG.sym"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / name))) << name;
    EXPECT_EQ(FileText(dir_ / "src/PROG.dat"), "CCTRL-BASIC\r\n4\r\n39 30 38 255 \r\n0\r\n");
    EXPECT_EQ(FileText(dir_ / "elsewhere.txt"), "another file");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A file size limit of 1 KB stops the write half-way. The program does not
// die of the signal the limit sends: the write fails with EFBIG, which is
// reported, and nothing of the file stays, hidden or not.
TEST_F(OutputFiles, AWriteCutShortLeavesNoPartialFile) {
    WriteLargeProgram();
    const Tree expected = SnapshotOf(dir_);
    for (const char* limit : {"ulimit -f 1;", "ulimit -f 1; trap '' XFSZ;"}) {
        const RunResult r = Run("../src/PROG.BAS", limit);
        EXPECT_EQ(r.status, 255) << limit;
        EXPECT_TRUE(
            r.output.ends_with("Datei '..\\SRC\\PROG.dat' konnte nicht geschrieben werden\n"
                               "Interner Fehler " +
                               std::to_string(EFBIG) + " an Adresse 1301\n"))
            << limit << "\n"
            << r.output;
        EXPECT_EQ(SnapshotOf(dir_), expected) << limit;
    }
}

// The new listing is written over the room of the old one. Cut short
// there, it leaves neither the old listing nor a part of the new one, and
// nothing hidden beside them.
TEST_F(OutputFiles, AListingCutShortOverTheOldOneLeavesNothing) {
    WriteLargeProgram();
    Write("src/PROG.lst", "an old listing");
    Write("src/PROG.sym", "an old symbol file");
    Tree expected = SnapshotOf(dir_);
    const RunResult r = Run("-l ../src/PROG.BAS", "ulimit -f 1; trap '' XFSZ;");
    EXPECT_EQ(r.status, 255);
    EXPECT_TRUE(
        r.output.ends_with("Datei '..\\SRC\\PROG.lst' konnte nicht geschrieben werden\n"
                           "Interner Fehler " +
                           std::to_string(EFBIG) + " an Adresse 1301\n"))
        << r.output;
    expected.erase("src/PROG.lst");
    expected.erase("src/PROG.sym");
    EXPECT_EQ(SnapshotOf(dir_), expected);
}

TEST_F(OutputFiles, AReadOnlyDirectoryIsReportedAndLeftAlone) {
    WriteLargeProgram();
    Write("src/OTHER.dat", "another program's .dat");
    fs::permissions(dir_ / "src",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    std::string prefix;
    std::string program = VELCO_EXECUTABLE;
    if (::geteuid() == 0) {
        // Root writes anyway: the program runs as nobody, from a copy that
        // nobody can reach.
        ASSERT_EQ(std::system("command -v setpriv > /dev/null"), 0) << "setpriv (util-linux) is needed";
        fs::copy_file(program, dir_ / "velco");
        program = (dir_ / "velco").string();
        prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
    }
    const Tree before = SnapshotOf(dir_);
    const RunResult r = Run("../src/PROG.BAS", prefix, program);
    EXPECT_EQ(r.status, 255);
    EXPECT_TRUE(
        r.output.ends_with("Datei '..\\SRC\\PROG.dat' konnte nicht geschrieben werden\n"
                           "Interner Fehler " +
                           std::to_string(EACCES) + " an Adresse 1301\n"))
        << r.output;
    EXPECT_EQ(SnapshotOf(dir_), before);
}

// In the gnu form the failure is one line an editor shows: the file as it is
// on disk and the system's reason; no closing report, no internal error.
TEST_F(OutputFiles, InTheGnuFormAWriteFailureIsOneLineWithTheReason) {
    Write("src/PROG.BAS", "PRINT 1\r\n");
    std::string prefix;
    std::string program = VELCO_EXECUTABLE;
    fs::permissions(dir_ / "src",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() == 0) {
        ASSERT_EQ(std::system("command -v setpriv > /dev/null"), 0) << "setpriv (util-linux) is needed";
        fs::copy_file(program, dir_ / "velco");
        program = (dir_ / "velco").string();
        prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
    }
    // Standard output (the banner alone) and standard error (the one line)
    // come together here, in no fixed order.
    const auto expectOnly = [](const RunResult& run, const std::string& line) {
        EXPECT_EQ(run.status, 255);
        EXPECT_EQ(run.output.size(), line.size() + kBanner.size()) << run.output;
        EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(kBanner), std::string::npos) << run.output;
    };
    expectOnly(Run("--diagnostics=gnu ../src/prog.bas", prefix, program),
               "velco: Fehler: Datei '" + (dir_ / "src/PROG.dat").string() +
                   "' konnte nicht geschrieben werden: " + std::strerror(EACCES) + "\n");

    fs::permissions(dir_ / "src", fs::perms::owner_all, fs::perm_options::add);
    fs::create_directories(dir_ / "src/PROG.dat/schon-da");
    expectOnly(Run("--diagnostics=gnu ../src/prog.bas"),
               "velco: Fehler: Datei '" + (dir_ / "src/PROG.dat").string() +
                   "' konnte nicht geschrieben werden: " + std::strerror(EISDIR) + "\n");
    EXPECT_TRUE(fs::is_directory(dir_ / "src/PROG.dat/schon-da"));
}

// The same promise in-process, for any file access that refuses the write.
class RefusingFileSystem : public MemoryFileSystem {
public:
    int WriteFile(const std::string&, std::string_view) override { return ENOSPC; }
};

// An old .dat that cannot be deleted would pass for the result of the run.
class UndeletingFileSystem : public MemoryFileSystem {
public:
    bool Remove(const std::string&) override { return false; }
};

TEST(DatFileFailure, AnOldDatThatCannotBeDeletedStopsTheRun) {
    UndeletingFileSystem files;
    files.Add("PROG.BAS", "BAUD X\r\n");
    files.Add("PROG.dat", "old");
    std::ostringstream out;
    EXPECT_EQ(RunCompiler("PROG.BAS", out, files), 255);
    EXPECT_EQ(out.str(),
              "\nVeltrix/BASIC-Compiler Version 0.91 - 65536 BASIC-Bytes frei\n"
              "Datei 'PROG.dat' konnte nicht geloescht werden\n");
    EXPECT_EQ(*files.Find("PROG.dat"), "old");
}

TEST(DatFileFailure, NamesTheFileBeforeTheInternalError) {
    RefusingFileSystem files;
    files.Add("WORK\\PROG.BAS", "PRINT 1\r\n");
    files.Add("WORK\\PROG.DAT", "old");
    std::ostringstream out;
    EXPECT_EQ(RunCompiler("work\\prog.bas", out, files), 255);
    EXPECT_TRUE(
        out.str().ends_with("4 BASIC-Bytes, 0 SYS-Bytes und 0 RAM-Bytes belegt\n"
                            "Datei 'WORK\\PROG.dat' konnte nicht geschrieben werden\n"
                            "Interner Fehler " +
                            std::to_string(ENOSPC) + " an Adresse 1301\n"))
        << out.str();
    EXPECT_EQ(files.Find("WORK\\PROG.dat"), nullptr);
}

}  // namespace
}  // namespace velco::testing
