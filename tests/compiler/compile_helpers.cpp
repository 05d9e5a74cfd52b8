#include "compile_helpers.h"

#include <algorithm>
#include <sstream>

#include "core/code/byte_code_text.h"
#include "source/file_names.h"

namespace velco::testing {
namespace {

std::string WithCrLf(const std::string& source) {
    std::string out;
    for (char ch : source) {
        if (ch == '\n')
            out += "\r\n";
        else
            out += ch;
    }
    if (!source.empty() && source.back() != '\n') out += "\r\n";
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace

bool ParseDat(const std::string& dat, std::vector<std::uint8_t>& basic, std::vector<std::uint8_t>& sys) {
    std::istringstream in(dat);
    std::string header;
    if (!(in >> header) || header != "CCTRL-BASIC") return false;
    std::size_t count = 0;
    if (!(in >> count)) return false;
    basic.clear();
    sys.clear();
    for (std::size_t i = 0; i < count; ++i) {
        unsigned v = 0;
        if (!(in >> v) || v > 255) return false;
        basic.push_back(static_cast<std::uint8_t>(v));
    }
    if (!(in >> count)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned v = 0;
        if (!(in >> v) || v > 255) return false;
        sys.push_back(static_cast<std::uint8_t>(v));
    }
    return true;
}

CompileOutcome Compile(const std::string& source, const std::map<std::string, std::string>& otherFiles,
                       RunOptions options) {
    MemoryFileSystem files;
    files.Add("PROG.BAS", WithCrLf(source));
    for (const auto& [name, content] : otherFiles) files.Add(name, content);
    std::ostringstream out;
    CompileOutcome outcome;
    outcome.status = RunCompiler("PROG.BAS", out, files, options);
    outcome.output = out.str();
    auto lines = Lines(outcome.output);
    // The first two lines are the empty line and the banner.
    for (std::size_t i = 2; i < lines.size(); ++i) outcome.messages.push_back(lines[i]);
    if (const std::string* dat = files.Find("PROG.dat")) {
        outcome.datWritten = true;
        outcome.dat = *dat;
        ParseDat(*dat, outcome.basic, outcome.sys);
    }
    return outcome;
}

std::vector<std::uint8_t> WithEnd(std::vector<std::uint8_t> code) {
    code.push_back(0xFF);
    if (code.size() % 2 != 0) code.push_back(0xFF);
    return code;
}

ProgramRun RunProgramOn(MemoryFileSystem& files, const std::vector<std::string>& arguments, RunOptions options) {
    std::ostringstream out;
    std::ostringstream err;
    ProgramRun run;
    run.status = RunProgram(arguments, out, err, files, options);
    run.out = out.str();
    run.err = err.str();
    const auto lines = Lines(run.out);
    run.lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, lines.size())), lines.end());
    if (!arguments.empty()) {
        const PathParts parts = SplitPath(arguments.back());
        if (const std::string* dat = files.Find(parts.directory + parts.base + ".dat")) run.dat = *dat;
    }
    return run;
}

::testing::AssertionResult CompilesTo(const std::string& source, const std::string& hex, RunOptions options) {
    const CompileOutcome outcome = Compile(source, {}, options);
    if (outcome.status != 0 || outcome.messages.size() != 1)
        return ::testing::AssertionFailure() << "compiler said:\n" << outcome.output;
    const auto expected = WithEnd(Hex(hex));
    if (outcome.basic != expected)
        return ::testing::AssertionFailure()
            << "bytes " << HexText(outcome.basic) << "\nwanted " << HexText(expected) << "\nas byte code:\n"
            << ByteCodeText(outcome.basic, ProgramImage::kCodeStart) << "wanted:\n"
            << ByteCodeText(expected, ProgramImage::kCodeStart);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Prints(const std::string& source, const std::vector<std::string>& lines,
                                  const std::map<std::string, std::string>& otherFiles) {
    const CompileOutcome outcome = Compile(source, otherFiles);
    if (outcome.messages != lines) {
        auto failure = ::testing::AssertionFailure() << "compiler said:\n" << outcome.output << "wanted:\n";
        for (const auto& line : lines) failure << line << "\n";
        return failure;
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string word;
    while (in >> word) bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    return bytes;
}

std::string HexText(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        if (!out.empty()) out += ' ';
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace velco::testing
