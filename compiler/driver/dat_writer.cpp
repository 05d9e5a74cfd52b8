#include "driver/dat_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <span>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text/text_rules.h"
#include "core/text/text_writer.h"
#include "core/text/texts.h"
#include "source/file_system.h"

namespace velco {
namespace {

constexpr int kValuesPerLine = 32;
constexpr const char* kLineEnd = "\r\n";

// Every byte value's text: its decimal digits without leading zeros and
// the blank after them, padded to four characters.
struct ValueText {
    std::array<char, 4> text{};
    std::uint8_t length = 0;
};

constexpr std::array<ValueText, 256> BuildValueTexts() {
    std::array<ValueText, 256> texts{};
    for (unsigned value = 0; value < 256; ++value) {
        ValueText& t = texts[value];
        if (value >= 100) t.text[t.length++] = static_cast<char>('0' + value / 100);
        if (value >= 10) t.text[t.length++] = static_cast<char>('0' + value / 10 % 10);
        t.text[t.length++] = static_cast<char>('0' + value % 10);
        t.text[t.length++] = ' ';
    }
    return texts;
}
constexpr auto kValueTexts = BuildValueTexts();

// Each value is followed by a blank; a line end after every 32nd value. The
// BASIC part also ends a last short line, the SYS part does not. The file
// has one value for every byte of the program, so a line is written in
// place, each value copied whole (four characters) and the position moved
// on by its length.
void WriteValues(TextWriter& out, const std::uint8_t* bytes, std::size_t count, bool endShortLine) {
    for (std::size_t lineStart = 0; lineStart < count; lineStart += kValuesPerLine) {
        const std::size_t n = std::min<std::size_t>(kValuesPerLine, count - lineStart);
        char* next = out.Room(n * 4 + 2);  // "255 " and the line end
        for (std::size_t i = lineStart; i < lineStart + n; ++i) {
            const ValueText& value = kValueTexts[bytes[i]];
            std::copy_n(value.text.data(), value.text.size(), next);
            next += value.length;
        }
        if (n == kValuesPerLine || endShortLine) next = std::copy_n(kLineEnd, 2, next);
        out.Advance(next);
    }
}

}  // namespace

void WriteDatText(const Compiler& c, TextSink& sink) {
    const std::span<const std::uint8_t> basic = c.output.image.View(ProgramImage::kCodeStart, c.output.image.codeEnd());
    TextWriter out(sink);
    out.Append("CCTRL-BASIC");
    out.Append(kLineEnd);
    out.Append(DecimalText(static_cast<long long>(basic.size())));
    out.Append(kLineEnd);
    WriteValues(out, basic.data(), basic.size(), true);
    out.Append(DecimalText(static_cast<long long>(c.output.sysBytes.size())));
    out.Append(kLineEnd);
    WriteValues(out, reinterpret_cast<const std::uint8_t*>(c.output.sysBytes.data()), c.output.sysBytes.size(), false);
    out.Flush();
}

std::string DatFileText(const Compiler& c) {
    StringSink whole;
    WriteDatText(c, whole);
    return whole.text;
}

void WriteOutputFiles(Compiler& c, const std::vector<OutputFile>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int error = c.files.WriteFileInPieces(files[i].name, files[i].produce);
        if (error == 0) continue;
        for (std::size_t k = 0; k < i; ++k) c.files.Remove(files[k].name);
        if (c.settings.diagnostics == DiagnosticForm::kGnu) {
            // One line an editor shows: the file as it is on disk and why.
            PrintRunError(c, text::FileNotWritten(c.files.DisplayName(files[i].name), std::strerror(error)));
            throw FatalStop{};
        }
        // The closing report is already out: the user must learn that its file is not.
        PrintRunError(c, "Datei '" + files[i].name + "' konnte nicht geschrieben werden");
        StopWithInternalError(c, error, failure_place::kDatFileWrite);
    }
}

}  // namespace velco
