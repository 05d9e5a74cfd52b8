// The whole compiler on an arbitrary program, in-process on files held in
// memory.
//
// An input is one byte of run options followed by up to five files, each
// ended by the byte 0x01 (which has no meaning in the language):
//
//   SRC\PROG.BAS  the main source
//   SRC\A.BAS     } files to INCLUDE
//   SRC\B.BAS     }
//   SRC\T.TAB     a table file for TABLE
//   SRC\S.S19     an S-record file for SYSCODE
//
// Sources name them without the directory ("A.BAS", "T.TAB"): such names are
// found beside the main file. Parts that are not there are missing files.
//
// An included file with two INCLUDE statements makes a tree of INCLUDE runs
// that only the list's 5000 entries stop: tens of thousands of statements
// and half a second a run under the sanitizers. A corpus soon fills with such
// inputs and the fuzzer slows down tenfold; so an included file here holds at
// most one INCLUDE (chains of files, recursion to the 16-level stop and any
// number of INCLUDEs in the main file remain).
//
// Besides not crashing and not hanging, every run must keep the promises of
// the driver: the exit status says whether the .dat was written, the .dat is
// well formed and matches the closing report, the error count matches the
// error lines, and no file but the .dat (and with -l the listing and the
// symbol file) is created, changed or deleted. With -l the listing's address
// lines, read back, give the BASIC part of the .dat and its "+" lines the
// SYS part.
// The record of emitted spans covers every byte of the program once, and
// every span of byte code is a whole number of instructions (unless a
// string holds a NUL byte, which ends the string for the interpreter too).
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/velco.h"
#include "fuzz_check.h"
#include "listing_bytes.h"

namespace {

using fuzzing::Require;

constexpr char kFileSeparator = '\x01';
constexpr const char* kFileNames[] = {"SRC\\PROG.BAS", "SRC\\A.BAS", "SRC\\B.BAS", "SRC\\T.TAB", "SRC\\S.S19"};
constexpr const char* kDatName = "SRC\\PROG.dat";
constexpr const char* kListingName = "SRC\\PROG.lst";
constexpr const char* kSymbolName = "SRC\\PROG.sym";

// Option bits of the first byte.
constexpr std::uint8_t kReducedBuild = 1;
constexpr std::uint8_t kSmallImage = 2;  // the least image the compiler ever gets
constexpr std::uint8_t kOldDatFile = 4;  // a .dat of an earlier run is there
constexpr std::uint8_t kWarnings = 8;    // -W
constexpr std::uint8_t kUtf8 = 16;       // --encoding=utf-8
constexpr std::uint8_t kCp437 = 32;      // --encoding=cp437 (neither: auto)
constexpr std::uint8_t kListing = 64;    // -l

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        Require(end != std::string::npos, "every line the compiler prints is ended", text);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// How often the word INCLUDE appears in the text, in any case.
int IncludeWords(std::string_view text) {
    constexpr std::string_view kWord = "INCLUDE";
    int count = 0;
    for (std::size_t at = 0; at + kWord.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < kWord.size() && (text[at + i] & ~0x20) == kWord[i]) ++i;
        if (i == kWord.size()) ++count;
    }
    return count;
}

bool IsDecimal(std::string_view text) {
    if (text.empty()) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// "Zeile N: " and the rest of the line, or false.
bool SplitDiagnostic(const std::string& line, std::string& rest) {
    if (!line.starts_with("Zeile ")) return false;
    const std::size_t colon = line.find(": ", 6);
    if (colon == std::string::npos || !IsDecimal(std::string_view(line).substr(6, colon - 6))) return false;
    rest = line.substr(colon + 2);
    return true;
}

struct DatBytes {
    std::vector<std::uint8_t> basic;
    std::vector<std::uint8_t> sys;
};

// The numbers of a .dat file: BASIC bytes and SYS bytes.
DatBytes CheckDat(const std::string& dat, const std::string& report) {
    std::istringstream in(dat);
    std::string header;
    Require(std::getline(in, header) && header == "CCTRL-BASIC\r", "the .dat starts with its header", dat);
    std::size_t basicCount = 0;
    Require(static_cast<bool>(in >> basicCount), "the .dat gives the BASIC byte count", dat);
    std::vector<unsigned> basic(basicCount);
    for (unsigned& v : basic) Require(in >> v && v <= 255, "the .dat holds the BASIC bytes", dat);
    std::size_t sysCount = 0;
    Require(static_cast<bool>(in >> sysCount), "the .dat gives the SYS byte count", dat);
    DatBytes bytes;
    for (std::size_t i = 0; i < sysCount; ++i) {
        unsigned v = 0;
        Require(in >> v && v <= 255, "the .dat holds the SYS bytes", dat);
        bytes.sys.push_back(static_cast<std::uint8_t>(v));
    }
    std::string rest;
    Require(!(in >> rest), "nothing follows the SYS bytes", dat);
    Require(basicCount >= 2 && basicCount % 2 == 0 && basic.back() == 0xFF, "the program ends with END, evenly", dat);
    Require(report.starts_with(std::to_string(basicCount) + " BASIC-Bytes, " + std::to_string(sysCount) +
                               " SYS-Bytes und "),
            "the closing report counts the bytes of the .dat", report + "\n" + dat);
    bytes.basic.assign(basic.begin(), basic.end());
    return bytes;
}

// Read back as any program may, the listing's address lines give the BASIC
// part of the .dat and its "+" lines the SYS part.
void CheckListing(const std::string& listing, const DatBytes& dat) {
    const velco::testing::ListingBytes read = velco::testing::ReadListingBytes(listing);
    Require(read.error.empty(), "the listing's byte lines are well formed and in order", read.error);
    Require(read.basic == dat.basic, "the listing's address lines give the BASIC part of the .dat", listing);
    Require(read.sys == dat.sys, "the listing's + lines give the SYS part of the .dat", listing);
}

struct Emission {
    std::vector<std::uint8_t> image;  // addresses 0 up to the end of the code
    std::vector<velco::EmittedSpan> spans;
};

void CheckSpans(const Emission& e, bool sourceHasNul) {
    std::uint32_t next = velco::ProgramImage::kCodeStart;
    for (const velco::EmittedSpan& span : e.spans) {
        Require(span.start == next && span.start < span.end, "the spans cover the program once, in order");
        next = span.end;
        if (span.source.kind != velco::SpanKind::kByteCode || sourceHasNul) continue;
        const std::span<const std::uint8_t> bytes(e.image.data() + span.start, span.end - span.start);
        for (const velco::DecodedInstruction& decoded : velco::DecodeByteCode(bytes, span.start))
            Require(decoded.complete, "a span of byte code is a whole number of instructions",
                    velco::ByteCodeText(bytes, span.start));
    }
    Require(next == e.image.size(), "the spans reach the end of the program");
}

void CheckRun(int status, const std::string& output, const std::map<std::string, std::string>& before,
              velco::MemoryFileSystem& files, const std::string& banner, bool listing) {
    Require(status == 0 || status == 255, "the exit status is 0 or 255");
    Require(output.starts_with(banner), "the banner comes first", output);
    const std::vector<std::string> lines = Lines(output.substr(banner.size()));
    Require(!lines.empty(), "a run ends with a closing line", output);
    const std::string& last = lines.back();

    std::size_t counted = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string rest;
        Require(SplitDiagnostic(lines[i], rest), "every line before the last is a diagnostic", lines[i]);
        if (!rest.starts_with("Warnung - ")) ++counted;
    }

    const std::string* dat = files.Find(kDatName);
    const std::string* listingText = files.Find(kListingName);
    const std::string* symbolText = files.Find(kSymbolName);
    std::map<std::string, std::string> expected = before;
    expected.erase(velco::MemoryFileSystem::Key(kDatName));
    if (status == 0) {
        Require(dat != nullptr, "exit status 0 means the .dat was written", output);
        Require(counted == 0, "a written .dat follows no error", output);
        const DatBytes bytes = CheckDat(*dat, last);
        Require(last.ends_with(" RAM-Bytes belegt"), "a written .dat follows the closing report", output);
        expected[velco::MemoryFileSystem::Key(kDatName)] = *dat;
        if (listing) {
            Require(listingText != nullptr && symbolText != nullptr, "-l writes the listing files with the .dat");
            CheckListing(*listingText, bytes);
            expected[velco::MemoryFileSystem::Key(kListingName)] = *listingText;
            expected[velco::MemoryFileSystem::Key(kSymbolName)] = *symbolText;
        }
    } else {
        Require(dat == nullptr, "a failed run leaves no .dat", output);
        Require(listingText == nullptr && symbolText == nullptr, "a failed run leaves no listing files", output);
        std::string rest;
        if (last.ends_with(" Fehler gefunden")) {
            Require(last == std::to_string(counted) + " Fehler gefunden", "the error count matches the error lines",
                    output);
            Require(counted > 0, "a failed run has found errors", output);
        } else if (SplitDiagnostic(last, rest)) {
            Require(rest == "Programm zu lang" || rest == "Kein weiterer Platz in der Liste",
                    "a run ends with the count or a fatal line", output);
        } else {
            Require(last.starts_with("Interner Fehler ") || last.starts_with("Zuwenig freier DOS-Speicher an Adresse "),
                    "a run ends with the count or a fatal line", output);
        }
    }
    Require(files.files() == expected, "no file but the .dat is created, changed or deleted", output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    velco::MemoryFileSystem files;
    std::size_t start = 0;
    for (const char* name : kFileNames) {
        if (start > input.size()) break;
        const std::size_t end = std::min(input.find(kFileSeparator, start), input.size());
        const std::string_view text = input.substr(start, end - start);
        const bool included = name == kFileNames[1] || name == kFileNames[2];
        if (included && IncludeWords(text) > 1) return -1;  // not kept in the corpus
        files.Add(name, std::string(text));
        start = end + 1;
    }
    if (options & kOldDatFile) files.Add(kDatName, "CCTRL-BASIC\r\n2\r\n255 255 \r\n0\r\n");
    const std::map<std::string, std::string> before = files.files();

    velco::RunOptions run = (options & kReducedBuild) ? velco::ReducedBuildOptions(false) : velco::FullBuildOptions();
    if (options & kSmallImage) run.imageLimit = 8099;
    std::ostringstream out;
    Emission emission;
    run.recordSpans = true;
    run.onFinish = [&emission](const velco::Compiler& c) {
        emission.image = c.output.image.Slice(0, c.output.image.codeEnd());
        emission.spans = c.output.spans.Spans(c.output.image.codeEnd());
    };
    std::vector<std::string> arguments;
    if (options & kWarnings) arguments.push_back("-W");
    if (options & kUtf8) arguments.push_back("--encoding=utf-8");
    if (options & kCp437) arguments.push_back("--encoding=cp437");
    if (options & kListing) arguments.push_back("-l");
    arguments.push_back(std::string(kFileNames[0]));
    const int status = velco::RunProgram(arguments, out, out, files, run);
    if (status == 0) CheckSpans(emission, input.find('\0') != std::string_view::npos);

    const std::string banner = "\n" + run.bannerPrefix + std::to_string(run.imageLimit + 1) + " BASIC-Bytes frei\n";
    CheckRun(status, out.str(), before, files, banner, (options & kListing) != 0);
    return 0;
}
