// What korv leaves on the disk: KORV.OUT in the current directory and
// nothing else, and a message instead of a listing when that file cannot be
// written (a full disk, a read-only directory).
//
// The tests run as root in CI, where permission bits stop no write: the
// read-only directory is tried by a child process that runs as the user
// nobody.
#include <gtest/gtest.h>

#include "full_disk.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/directory_snapshot.h"
#include "korv_program.h"
#include "scripted_terminal.h"
#include "temp_directory.h"
#include "test_support.h"

namespace korv {
namespace {

namespace fs = std::filesystem;
using veltrix::testing::SnapshotOf;

constexpr int kNobody = 65534;

std::deque<Key> Typed(std::string_view text) {
    std::deque<Key> keys;
    for (char c : text)
        keys.push_back(c == '\n' ? NamedKey(KeyName::Return) : CharacterKey(static_cast<std::uint8_t>(c)));
    return keys;
}

class ListingFile : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_.Path() / "program");
        fs::create_directories(root_.Path() / "data");
        fs::create_directories(root_.Path() / "work");
        root_.Write("program/KORV.MNE", testing::FileText(testing::ShippedTable()));
        root_.Write("data/prog.bin", std::string("\xA6\x10\xB7\x80\x81\x9D", 6));
        previous_ = fs::current_path();
        fs::current_path(root_.Path() / "work");
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::permissions(root_.Path() / "work", fs::perms::owner_all, fs::perm_options::add);
    }

    // Runs korv on data/prog.bin from work/, types the keys, and gives the
    // message row as it was shown after the last of them.
    std::string RunTyping(std::string_view keys, int& exitCode) {
        std::vector<std::string> events;
        std::ostringstream console;
        ProgramEnvironment environment{
            console,
            root_.Path() / "program",
            false,
            [&]() -> Result<std::unique_ptr<Terminal>> {
                return std::unique_ptr<Terminal>(std::make_unique<testing::ScriptedTerminal>(Typed(keys), events));
            },
            createListing_,
            [] { return DateTime{2024, 3, 7, 9, 5, 2}; },
        };
        exitCode = RunKorv({(root_.Path() / "data/prog.bin").string(), "$fd01"}, environment);
        // The last screen before "closed" shows what the last key did.
        if (events.size() < 2) return "";
        const std::string& last = events[events.size() - 2];
        std::string message = last.substr(last.find('|') + 1);
        message.erase(message.find_last_not_of(' ') + 1);
        return message;
    }

    testing::TempDirectory root_;
    fs::path previous_;
    std::function<std::unique_ptr<std::ostream>()> createListing_ = CreateListingFile;
};

std::string ContentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using veltrix::testing::FullDisk;

// The message row shows 40 columns in the events of the terminal.
std::string Shown(std::string_view message) { return std::string(message.substr(0, 40)); }

TEST_F(ListingFile, OnlyKorvOutInTheCurrentDirectoryIsWritten) {
    const auto before = SnapshotOf(root_.Path());
    int exitCode = -1;
    EXPECT_EQ(RunTyping("output fd07\n", exitCode), Shown("Es wurden 5 Zeilen nach KORV.OUT geschrieben."));
    EXPECT_EQ(exitCode, 0);

    auto expected = before;
    expected["work/KORV.OUT"] = "file KORV.EXE - " + (root_.Path() / "data/prog.bin").string() +
        " - ORG=$fd01 - 03-07-2024 09:05:02\r\n\r\n"
        "fd01 : a610     lda #$10\r\nfd03 : b780     sta $80\r\nfd05 : 81       rts\r\n\r\n"
        "fd06 : 9d       nop\r\n";
    EXPECT_EQ(SnapshotOf(root_.Path()), expected);

    // A second listing replaces the first.
    EXPECT_EQ(RunTyping("output 0\n", exitCode), Shown("Es wurden 1 Zeilen nach KORV.OUT geschrieben."));
    const auto after = SnapshotOf(root_.Path());
    EXPECT_TRUE(after.at("work/KORV.OUT").ends_with("\r\n\r\nfd01 : a610     lda #$10\r\n"));
    expected.erase("work/KORV.OUT");
    auto others = after;
    others.erase("work/KORV.OUT");
    EXPECT_EQ(others, expected);
}

TEST_F(ListingFile, AFullDiskIsReported) {
    root_.Write("work/KORV.OUT", "an earlier listing");
    auto expected = SnapshotOf(root_.Path());
    // The failed KORV.OUT takes the earlier one with it, as the compiler's
    // failed .dat does; nothing else changes, nothing hidden stays.
    expected.erase("work/KORV.OUT");
    createListing_ = [] { return CreateListingFileWith(FullDisk::Write); };
    for (long room : {0L, 100L}) {
        root_.Write("work/KORV.OUT", "an earlier listing");
        FullDisk::room = room;
        int exitCode = -1;
        EXPECT_EQ(RunTyping("output ffff\n", exitCode), Shown("KORV.OUT konnte nicht geschrieben werden!")) << room;
        EXPECT_EQ(exitCode, 0);  // korv goes on after the message, as after every other one
        EXPECT_EQ(SnapshotOf(root_.Path()), expected) << room;
    }
}

// The listing replaces what stands under the name: a link named KORV.OUT
// is not written through, a device there is not written into.
TEST_F(ListingFile, ALinkNamedKorvOutIsReplacedNotWrittenThrough) {
    root_.Write("data/other.txt", "another file");
    for (const fs::path& target : {root_.Path() / "data/other.txt", fs::path("/dev/full")}) {
        fs::remove(root_.Path() / "work/KORV.OUT");
        fs::create_symlink(target, root_.Path() / "work/KORV.OUT");
        int exitCode = -1;
        EXPECT_EQ(RunTyping("output fd07\n", exitCode), Shown("Es wurden 5 Zeilen nach KORV.OUT geschrieben."));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root_.Path() / "work/KORV.OUT"))) << target;
        EXPECT_TRUE(ContentOf(root_.Path() / "work/KORV.OUT").ends_with("fd06 : 9d       nop\r\n")) << target;
    }
    EXPECT_EQ(ContentOf(root_.Path() / "data/other.txt"), "another file");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(ListingFile, AWriteCutShortLeavesNoPartialListing) {
    const auto before = SnapshotOf(root_.Path());
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A file size limit of 1 KB stops the listing of fd01..ffff half-way;
        // korv ignores the signal that would end it instead.
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        int exitCode = -1;
        const bool reported =
            RunTyping("output ffff\n", exitCode) == Shown("KORV.OUT konnte nicht geschrieben werden!");
        ::_exit(reported && exitCode == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no message, 2: no file size limit";
    EXPECT_EQ(SnapshotOf(root_.Path()), before);
}

TEST_F(ListingFile, AReadOnlyDirectoryIsReported) {
    fs::permissions(root_.Path() / "work",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    const auto before = SnapshotOf(root_.Path());
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Root writes anyway: the child gives up root for the user nobody.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        int exitCode = -1;
        const bool reported =
            RunTyping("output fd06\n", exitCode) == Shown("KORV.OUT konnte nicht geschrieben werden!");
        ::_exit(reported && exitCode == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no message, 2: could not become nobody";
    EXPECT_EQ(SnapshotOf(root_.Path()), before);
}

}  // namespace
}  // namespace korv
