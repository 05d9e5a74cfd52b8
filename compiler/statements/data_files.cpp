#include "statements/data_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/records/emitted_spans.h"
#include "core/text/text_rules.h"
#include "core/text/texts.h"
#include "source/constants.h"
#include "source/file_names.h"
#include "source/file_system.h"
#include "source/line_reader.h"
#include "source/source_encoding.h"
#include "statements/constant_warnings.h"

namespace velco {
namespace {

constexpr int kCtrlZ = 0x1A;
// Longer words are no constants anyone writes; keeping a bounded prefix
// keeps a file without separators from filling memory.
constexpr std::size_t kMaxTableWord = 256;
// An S1 record holds at most 252 data bytes: 4 + 2 * 255 characters.
constexpr std::size_t kMaxRecordLine = 600;
// The board's address space: more SYS bytes can never be loaded, however
// often the records' addresses wrap round.
constexpr std::size_t kMaxSysBytes = 65536;

std::string NotFoundText(const std::string& fileName) { return "Datei '" + fileName + "' nicht gefunden"; }

// Opens a file of the program for reading; on failure the message is set.
// A name without a directory becomes the file beside the main source when
// there is one, and the messages name the file so found, as INCLUDE does.
std::unique_ptr<std::istream> OpenDataFile(Compiler& c, std::string& fileName, std::string& message) {
    ResolveFileName(c, fileName);
    OpenResult result = c.files.OpenForReading(fileName);
    if (!result.stream)
        message = result.notFound ? NotFoundText(fileName) : FailureText(result.errorNumber, fileName);
    else
        c.dataFilesRead.push_back(fileName);
    return std::move(result.stream);
}

bool IsTableSeparator(int ch) { return ch == ' ' || ch == '\t' || ch == ',' || ch == '\n' || ch == '\r'; }

void EmitTableValue(Compiler& c, std::uint16_t value, int width) {
    if (width == 2) EmitByte(c, value >> 8);
    EmitByte(c, value & 0xFF);
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The hexadecimal value of the characters from a 1-based column; missing
// characters read as 0 and the number stops at the first character that is
// no hexadecimal digit.
unsigned HexField(const std::string& line, std::size_t column, std::size_t length) {
    unsigned value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t at = column - 1 + i;
        const int digit = at < line.size() ? HexDigit(line[at]) : 0;
        if (digit < 0) return value;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

std::string LowerHex(unsigned value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return out;
}

}  // namespace

std::string FailureText(int number, const std::string& fileName) {
    return "Fehler " + DecimalText(number) + " in Datei '" + fileName + "'";
}

std::string LoadTableFile(Compiler& c, std::string fileName, int width, std::string_view room,
                          const TokenSpan& fileToken) {
    const SpanKindScope tableData(c, SpanKind::kTableData);
    std::string message;
    auto stream = OpenDataFile(c, fileName, message);
    if (!stream) return message;
    // A table file written in UTF-8 is read through a converter to code page 437.
    std::optional<Cp437FromUtf8Buf> converter;
    if (FileReadsAsUtf8(c, fileName, *stream)) {
        std::array<char, 3> start{};
        const auto got = stream->rdbuf()->sgetn(start.data(), 3);
        if (std::string_view(start.data(), static_cast<std::size_t>(std::max<std::streamsize>(got, 0))) !=
            kByteOrderMark)
            stream->rdbuf()->pubseekpos(0, std::ios::in);
        converter.emplace(*stream->rdbuf());
    }
    std::streambuf& in = converter ? static_cast<std::streambuf&>(*converter) : *stream->rdbuf();
    const auto utf8Fault = [&]() -> std::optional<std::string> {
        if (converter && converter->fault()) return text::InFile(Utf8FaultText(*converter->fault()), fileName);
        return std::nullopt;
    };
    std::string word;
    bool wordTooLong = false;
    using Traits = std::streambuf::traits_type;
    for (;;) {
        const int ch = in.sbumpc();
        const bool ends = ch == Traits::eof() || ch == kCtrlZ;
        if (ends || IsTableSeparator(ch)) {
            if (!word.empty()) {
                if (auto fault = utf8Fault()) return *fault;
                const ConstantResult value = wordTooLong ? ConstantResult{} : ConstantFromText(c.symbols, word);
                if (value.status == ConstantStatus::kTooLarge)
                    return FailureText(internal_error::kNumberTooLarge, fileName);
                if (!value.valid()) return "ungueltige Konstante '" + word + "' in Datei '" + fileName + "'";
                WarnIfFileValueCut(c, fileToken, word, value.written, value.value, width, room);
                EmitTableValue(c, value.value, width);
                word.clear();
                wordTooLong = false;
            }
            if (ends) break;
            continue;
        }
        if (word.size() < kMaxTableWord)
            word += static_cast<char>(ch);
        else
            wordTooLong = true;
    }
    if (auto fault = utf8Fault()) return *fault;
    if (stream->bad()) return FailureText(EIO, fileName);
    return "";
}

std::string LoadS19File(Compiler& c, std::string fileName) {
    std::string message;
    auto stream = OpenDataFile(c, fileName, message);
    if (!stream) return message;
    LineReader reader(*stream, kMaxRecordLine);
    std::string line;
    unsigned recordNumber = 0;
    unsigned byteCount = 0;
    bool seenRecord = false;
    std::uint16_t expected = 0;
    while (reader.ReadLine(line)) {
        ++recordNumber;
        line = UpperCased(line);
        if (line.empty()) continue;
        if (line[0] != 'S' || line.size() < 10)
            return "falsches S19-Format in Zeile " + DecimalText(recordNumber) + " der Datei '" + fileName + "'";
        if (line[1] != '1') continue;  // only S1 records carry data
        const int count = static_cast<int>(HexField(line, 3, 2)) - 3;
        const auto address = static_cast<std::uint16_t>(HexField(line, 5, 4));
        if (!seenRecord) {
            expected = address;
            seenRecord = true;
            if (c.notes) c.notes->AddSysOrigin({c.output.sysBytes.size(), address, fileName});
        } else if (address != expected) {
            return "unzusammenhaengender Bereich $" + LowerHex(address);
        }
        for (int i = 0; i < count; ++i) {
            if (c.output.sysBytes.size() >= kMaxSysBytes) return text::SysAreaTooLarge(fileName);
            c.output.sysBytes += static_cast<char>(HexField(line, 9 + 2 * static_cast<std::size_t>(i), 2));
            expected = static_cast<std::uint16_t>(expected + 1);
            ++byteCount;
        }
    }
    if (stream->bad()) return FailureText(EIO, fileName);
    if (byteCount == 0) return "keine Daten gefunden";
    return "";
}

}  // namespace velco
