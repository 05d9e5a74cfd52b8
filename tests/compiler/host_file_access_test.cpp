// Files on the host. Files a source names that are no regular files: a device that never ends
// and a named pipe that nobody writes to are refused at once, the same way
// for TABLE, SYSCODE and INCLUDE, instead of being read for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "core/compiler_context.h"
#include "core/emission.h"
#include "driver/dat_writer.h"
#include "driver/driver.h"
#include "source/file_system.h"

namespace velco::testing {
namespace {

using Lines = std::vector<std::string>;

class HostFileAccess : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "host_files_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_EQ(::mkfifo((dir_ + "/pipe").c_str(), 0644), 0);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    Lines Compile(const std::string& source) {
        std::ofstream(dir_ + "/PROG.BAS", std::ios::binary) << source << "\r\n";
        HostFileSystem files(false);
        std::ostringstream out;
        RunCompiler(dir_ + "/PROG.BAS", out, files);
        Lines lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return {lines.begin() + 2, lines.end()};  // without the empty line and the banner
    }

    std::string dir_;
};

TEST_F(HostFileAccess, DevicesAndNamedPipesAreNoFilesToRead) {
    const std::string pipe = dir_ + "/pipe";
    const std::string refused = "Fehler " + std::to_string(ENODEV) + " in Datei '";
    std::string upperPipe;
    for (char ch : pipe) upperPipe += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const struct {
        std::string source;
        Lines messages;
    } cases[] = {
        {"TABLE T \"/dev/zero\"", {"Zeile 1: " + refused + "/dev/zero'", "1 Fehler gefunden"}},
        {"SYSCODE \"/dev/zero\"", {"Zeile 1: " + refused + "/dev/zero'", "1 Fehler gefunden"}},
        {"TABLE T BYTE \"" + pipe + "\"", {"Zeile 1: " + refused + pipe + "'", "1 Fehler gefunden"}},
        {"SYSCODE \"" + pipe + "\"", {"Zeile 1: " + refused + pipe + "'", "1 Fehler gefunden"}},
        // INCLUDE only ever takes regular files.
        {"INCLUDE \"/dev/zero\"", {"Zeile 1: Datei '/DEV/ZERO' nicht gefunden bei INCLUDE", "1 Fehler gefunden"}},
        {"INCLUDE \"" + pipe + "\"",
         {"Zeile 1: Datei '" + upperPipe + "' nicht gefunden bei INCLUDE", "1 Fehler gefunden"}},
        // An empty file of a device is refused all the same.
        {"TABLE T \"/dev/null\"", {"Zeile 1: " + refused + "/dev/null'", "1 Fehler gefunden"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Compile(c.source), c.messages) << c.source;
}

// Opening never waits: a named pipe without a writer is refused at once
// (a plain open would wait for a writer), whatever asks for it.
TEST_F(HostFileAccess, ANamedPipeIsRefusedWithoutWaiting) {
    HostFileSystem files(false);
    const OpenResult opened = files.OpenForReading(dir_ + "/pipe");
    EXPECT_EQ(opened.stream, nullptr);
    EXPECT_EQ(opened.errorNumber, ENODEV);
    EXPECT_FALSE(files.Exists(dir_ + "/pipe"));
}

// A file that exists and cannot be read without waiting (as some files of
// the kernel's pseudo file systems, /proc/kmsg) is reported by INCLUDE with
// the error, as TABLE and SYSCODE report their files.
TEST(IncludeFiles, AFileThatCannotBeReadWithoutWaitingIsReported) {
    class WaitingFile : public MemoryFileSystem {
    public:
        OpenResult OpenForReading(const std::string& name) override {
            if (Key(name) == "KMSG.BAS") return OpenResult{nullptr, false, EAGAIN};
            return MemoryFileSystem::OpenForReading(name);
        }
    } files;
    files.Add("PROG.BAS", "INCLUDE \"kmsg.bas\"\r\nPRINT 1\r\n");
    files.Add("KMSG.BAS", "");
    std::ostringstream out;
    EXPECT_EQ(RunCompiler("PROG.BAS", out, files), 255);
    EXPECT_TRUE(out.str().ends_with("Zeile 1: Fehler " + std::to_string(EAGAIN) +
                                    " in Datei 'KMSG.BAS' bei INCLUDE\n1 Fehler gefunden\n"))
        << out.str();
}

// Written files go to disk in pieces of a fixed size. A .dat much larger
// than one piece must read as the values written out one by one: 32 to a
// line, each with its blank, CR LF after every line and after the short
// last line of the BASIC part.
TEST_F(HostFileAccess, ALargeDatFileIsWrittenWhole) {
    std::ostringstream out;
    HostFileSystem files(false);
    Compiler c(out, files);
    c.output.image.Create(65535);
    const int count = 60001;  // many pieces of text, and a short last line
    std::string basic;
    for (int i = 0; i < count; ++i) {
        const int value = (i * 37) % 256;
        EmitByte(c, static_cast<unsigned>(value));
        basic += std::to_string(value) + " ";
        if ((i + 1) % 32 == 0 || i + 1 == count) basic += "\r\n";
    }
    c.output.sysBytes = "\x01\xff";
    const std::string name = dir_ + "/BIG.dat";
    ASSERT_EQ(files.WriteFileInPieces(name, [&c](TextSink& sink) { WriteDatText(c, sink); }), 0);
    std::ifstream in(name, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "CCTRL-BASIC\r\n60001\r\n" + basic + "2\r\n1 255 ");
}

// A producer that fails half-way leaves no partial file.
TEST_F(HostFileAccess, AFileWhoseTextFailsHalfWayIsRemoved) {
    HostFileSystem files(false);
    const std::string name = dir_ + "/HALF.lst";
    EXPECT_THROW(files.WriteFileInPieces(name,
                                         [](TextSink& sink) {
                                             sink.Write(std::string(100000, 'x'));
                                             throw std::bad_alloc();
                                         }),
                 std::bad_alloc);
    EXPECT_FALSE(std::filesystem::exists(name));
}

// Old output files set aside before a run and the new files written after it.
class SetAsideFiles : public HostFileAccess {
protected:
    void SetUp() override {
        HostFileAccess::SetUp();
        out_ = dir_ + "/out";
        std::filesystem::create_directory(out_);
        oldMask_ = ::umask(022);
    }
    void TearDown() override {
        ::umask(oldMask_);
        HostFileAccess::TearDown();
    }

public:  // for the table of cases below
    std::string Path(const std::string& name) const { return out_ + "/" + name; }
    void Put(const std::string& name, const std::string& content) const {
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    std::string Content(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // What an open file holds now, whatever name it has by then.
    static std::string Now(std::ifstream& held) {
        held.clear();
        held.seekg(0);
        return {std::istreambuf_iterator<char>(held), std::istreambuf_iterator<char>()};
    }
    mode_t Permissions(const std::string& name) const {
        struct stat st {};
        EXPECT_EQ(::lstat(Path(name).c_str(), &st), 0) << name;
        return st.st_mode & 07777;
    }
    // Every entry of the directory, hidden ones too.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static int Write(HostFileSystem& files, const std::string& name, const std::string& content) {
        return files.WriteFileInPieces(name, [&content](TextSink& sink) {
            sink.Write(content.substr(0, content.size() / 2));
            sink.Write(content.substr(content.size() / 2));
        });
    }

    std::string out_;
    mode_t oldMask_ = 0;
};

// The new file takes the old one's room: the same file, cut to its own
// length, under its name again once it is complete, and nothing beside it.
TEST_F(SetAsideFiles, TheNewFileIsWrittenOverTheOldOne) {
    HostFileSystem files(false);
    Put("PROG.lst", std::string(200000, 'o'));
    std::ifstream old(Path("PROG.lst"), std::ios::binary);
    ASSERT_TRUE(files.SetAside(Path("prog.LST")));
    EXPECT_FALSE(files.Exists(Path("PROG.lst"))) << "an old file is gone from its name during the run";
    ASSERT_EQ(Write(files, Path("prog.LST"), "the new listing\r\n"), 0);
    EXPECT_EQ(Content("prog.LST"), "the new listing\r\n");
    EXPECT_EQ(Now(old), "the new listing\r\n") << "the old file holds the new text";
    EXPECT_EQ(Permissions("prog.LST"), 0644u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"prog.LST"});

    // A longer one grows the file.
    ASSERT_TRUE(files.SetAside(Path("PROG.LST")));
    const std::string longer(300000, 'n');
    ASSERT_EQ(Write(files, Path("PROG.LST"), longer), 0);
    EXPECT_EQ(Content("PROG.LST"), longer);
    EXPECT_EQ(Entries(), std::vector<std::string>{"PROG.LST"});
}

// A file that writing over would not turn into what a new file is goes
// at once, and the new file is a new one: nothing else it stands for changes.
TEST_F(SetAsideFiles, AFileThatIsNotLikeANewOneIsRemoved) {
    const struct {
        const char* what;
        void (*make)(const SetAsideFiles&);
        std::vector<std::string> entries;  // after the new PROG.lst is written
        const char* untouched;             // a file that keeps the old text
    } cases[] = {
        {"a second link",
         [](const SetAsideFiles& t) {
             t.Put("PROG.lst", "old");
             std::filesystem::create_hard_link(t.Path("PROG.lst"), t.Path("OTHER.lst"));
         },
         {"OTHER.lst", "PROG.lst"},
         "OTHER.lst"},
        {"a symbolic link",
         [](const SetAsideFiles& t) {
             t.Put("TARGET.lst", "old");
             std::filesystem::create_symlink("TARGET.lst", t.Path("PROG.lst"));
         },
         {"PROG.lst", "TARGET.lst"},
         "TARGET.lst"},
        {"other permissions",
         [](const SetAsideFiles& t) {
             t.Put("PROG.lst", "old");
             std::filesystem::permissions(t.Path("PROG.lst"),
                                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
         },
         {"PROG.lst"},
         nullptr},
        {"read-only",
         [](const SetAsideFiles& t) {
             t.Put("PROG.lst", "old");
             std::filesystem::permissions(t.Path("PROG.lst"),
                                          std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
         },
         {"PROG.lst"},
         nullptr},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(out_);
        std::filesystem::create_directory(out_);
        c.make(*this);
        std::ifstream old(Path("PROG.lst"), std::ios::binary);
        HostFileSystem files(false);
        ASSERT_TRUE(files.SetAside(Path("PROG.lst"))) << c.what;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Path("PROG.lst")))) << c.what;
        ASSERT_EQ(Write(files, Path("PROG.lst"), "new"), 0) << c.what;
        EXPECT_EQ(Content("PROG.lst"), "new") << c.what;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path("PROG.lst")))) << c.what;
        EXPECT_EQ(Now(old), "old") << c.what << ": the old file keeps its text";
        EXPECT_EQ(Permissions("PROG.lst"), 0644u) << c.what;
        if (c.untouched != nullptr) {
            EXPECT_EQ(Content(c.untouched), "old") << c.what;
        }
        EXPECT_EQ(Entries(), c.entries) << c.what;
    }
}

// What no new file was written over goes with DiscardSetAside; a text that
// fails half-way over an old file leaves neither.
TEST_F(SetAsideFiles, OldFilesNotWrittenOverAreDiscarded) {
    HostFileSystem files(false);
    Put("PROG.lst", "old listing");
    Put("PROG.sym", "old symbols");
    ASSERT_TRUE(files.SetAside(Path("PROG.lst")));
    ASSERT_TRUE(files.SetAside(Path("PROG.sym")));
    EXPECT_THROW(files.WriteFileInPieces(Path("PROG.lst"),
                                         [](TextSink& sink) {
                                             sink.Write(std::string(100000, 'x'));
                                             throw std::bad_alloc();
                                         }),
                 std::bad_alloc);
    EXPECT_EQ(Entries(), std::vector<std::string>{".PROG.sym.velco-old"});
    files.DiscardSetAside();
    EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace velco::testing
