// Files on the host. Files a source names that are no regular files: a device that never ends
// and a named pipe that nobody writes to are refused at once, the same way
// for TABLE, SYSCODE and INCLUDE, instead of being read for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
        {"INCLUDE \"" + pipe + "\"", {"Zeile 1: Datei '" + upperPipe + "' nicht gefunden bei INCLUDE", "1 Fehler gefunden"}},
        // An empty file of a device is refused all the same.
        {"TABLE T \"/dev/null\"", {"Zeile 1: " + refused + "/dev/null'", "1 Fehler gefunden"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Compile(c.source), c.messages) << c.source;
}

// Written files go to disk in pieces of a fixed size. A .dat much larger
// than one piece must read as the values written out one by one: 32 to a
// line, each with its blank, CR LF after every line and after the short
// last line of the BASIC part.
TEST_F(HostFileAccess, ALargeDatFileIsWrittenWhole) {
    std::ostringstream out;
    HostFileSystem files(false);
    Compiler c(out, files);
    c.image.Create(65535);
    const int count = 60001;  // many pieces of text, and a short last line
    std::string basic;
    for (int i = 0; i < count; ++i) {
        const int value = (i * 37) % 256;
        EmitByte(c, static_cast<unsigned>(value));
        basic += std::to_string(value) + " ";
        if ((i + 1) % 32 == 0 || i + 1 == count) basic += "\r\n";
    }
    c.sysBytes = "\x01\xff";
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

}  // namespace
}  // namespace velco::testing
