// The layout of velco --reformat on an arbitrary program, compiled in
// memory before and after.
//
// What must hold for every input: laying out a laid-out text changes
// nothing; the layout changes only blanks and the case of words (the text
// without blanks, upper-cased, is the same); and the program laid out
// compiles to the same output lines, exit status and .dat as the program
// as written.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/velco.h"
#include "fuzz_check.h"

namespace {

using fuzzing::Require;

std::string Squeezed(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t') continue;
        out += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    return out;
}

struct Outcome {
    int status = 0;
    std::string output;
    std::string dat;
};

Outcome CompileText(const std::string& text) {
    velco::MemoryFileSystem files;
    files.Add("PROG.BAS", text);
    std::ostringstream out;
    std::ostringstream err;
    Outcome o;
    o.status = velco::RunProgram({"-W", "PROG.BAS"}, out, err, files, {});
    o.output = out.str() + err.str();
    if (const std::string* dat = files.Find("PROG.dat")) o.dat = *dat;
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;  // a few dozen lines find what longer ones would
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string laidOut = velco::Reformat(text);
    Require(velco::Reformat(laidOut) == laidOut, "the layout is stable", laidOut);
    Require(Squeezed(laidOut) == Squeezed(text) || laidOut == text, "only blanks and case change", laidOut);
    const Outcome before = CompileText(text);
    const Outcome after = CompileText(laidOut);
    Require(before.status == after.status && before.dat == after.dat, "the same .dat", laidOut);
    Require(before.output == after.output, "the same messages", before.output + "\n---\n" + after.output);
    return 0;
}
