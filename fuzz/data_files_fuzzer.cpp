// The readers of TABLE and SYSCODE files on their own: an arbitrary file as
// a table file or as an S-record file.
//
// An input is one byte of options followed by the content of the file.
// Whatever the file holds, a reader returns one of its messages (or none)
// and emits only whole values; a full image ends the run the fatal way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "core/compiler_context.h"
#include "expressions/predefined_names.h"
#include "fuzz_check.h"
#include "source/file_system.h"
#include "statements/data_files.h"

namespace {

using fuzzing::Require;

// Option bits of the first byte.
constexpr std::uint8_t kS19File = 1;     // else a table file
constexpr std::uint8_t kWordTable = 2;   // width 2, else 1
constexpr std::uint8_t kSmallImage = 4;  // the least image the compiler ever gets

bool StartsWithOneOf(const std::string& text, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes)
        if (text.starts_with(p)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);

    velco::MemoryFileSystem files;
    files.Add("WORK\\PROG.BAS", "");
    files.Add("WORK\\DATA.TXT", content);
    std::ostringstream out;
    velco::Compiler c(out, files);
    velco::AddPredefinedNames(c);
    c.sourceFile = "WORK\\PROG.BAS";
    c.output.image.Create((options & kSmallImage) ? 8099 : 65535);

    std::string message;
    bool stopped = false;
    try {
        message = (options & kS19File)
            ? velco::LoadS19File(c, "DATA.TXT")
            : velco::LoadTableFile(c, "DATA.TXT", (options & kWordTable) ? 2 : 1, "BYTE-Tabelle", {});
    } catch (const velco::FatalStop&) {
        stopped = true;
    }

    const std::uint32_t emitted = c.output.image.codeEnd() - velco::ProgramImage::kCodeStart;
    if (options & kS19File) {
        Require(!stopped && emitted == 0, "an S-record file adds only SYS bytes");
        // A record gives at most 252 bytes; the characters missing from a short one read as 0.
        const std::size_t lines =
            1 + std::count(content.begin(), content.end(), '\n') + std::count(content.begin(), content.end(), '\r');
        Require(c.output.sysBytes.size() <= 252 * lines, "a record gives at most 252 bytes");
        Require(message.empty() ||
                    StartsWithOneOf(message,
                                    {"falsches S19-Format in Zeile ", "unzusammenhaengender Bereich $",
                                     "keine Daten gefunden", "Fehler ", "mehr als 65536 SYS-Bytes in Datei '"}),
                "an S-record file gives one of its messages", message);
        Require(!message.empty() || !c.output.sysBytes.empty(), "a file read without a message holds data");
    } else {
        Require(c.output.sysBytes.empty(), "a table file adds no SYS bytes");
        if (stopped) {
            Require(out.str().ends_with(": Programm zu lang\n"), "only a full image stops a table file", out.str());
        } else {
            Require(emitted % ((options & kWordTable) ? 2 : 1) == 0, "a table file emits whole values");
            Require(message.empty() ||
                        StartsWithOneOf(
                            message, {"ungueltige Konstante '", "Fehler ", "ungueltiges UTF-8 (Byte $", "Zeichen U+"}),
                    "a table file gives one of its messages", message);
            Require(message.size() < 600, "a message keeps a bounded part of the file", message);
        }
    }
    return 0;
}
