#include "record_file.h"

#include <array>
#include <optional>
#include <string>

#include "hex_text.h"
#include "messages.h"
#include "word_wrap.h"

namespace korv {
namespace {

// One line of the file; CR, LF and CR LF each end a line, as the tools of
// every system write them. A line longer than any record stops the reading
// there (tooLong), so that a binary file without line ends costs neither
// time nor memory. Gives false at the end of the stream.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        if (c == '\r') {
            if (buffer->sgetc() == '\n') buffer->sbumpc();
            return true;
        }
        if (line.size() == kLongestRecordLine) {
            tooLong = true;
            return true;
        }
        line += static_cast<char>(c);
    }
}

// Without the CR of a CR LF line end and without trailing blanks.
std::string_view Content(const std::string& line) {
    std::size_t end = line.size();
    while (end > 0 && (line[end - 1] == '\r' || line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    return std::string_view(line).substr(0, end);
}

// The bytes that the hexadecimal digits stand for; nothing for an odd
// count or any other character.
std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view digits) {
    if (digits.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigitValue(digits[i]);
        const int low = HexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | bytes[from + i];
    return value;
}

// One record, taken apart.
struct Record {
    enum class Kind { Data, Start, End, Skipped, UpperAddress };
    Kind kind = Kind::Skipped;
    std::uint32_t address = 0;  // data: the first byte's; start: the start address; upper: the upper address
    std::vector<std::uint8_t> data;
};

enum class Problem { None, Broken, Checksum, UnknownType };

struct Parsed {
    Problem problem = Problem::None;
    Record record;
};

// What each type of S-record holds: the bytes of its address and the kind
// of record (S0 to S9; there is no S4).
struct SRecordType {
    std::size_t addressBytes;
    Record::Kind kind;
};
constexpr std::array<std::optional<SRecordType>, 10> kSRecordTypes = {{
    SRecordType{2, Record::Kind::Skipped},  // S0: header
    SRecordType{2, Record::Kind::Data},     // S1
    SRecordType{3, Record::Kind::Data},     // S2
    SRecordType{4, Record::Kind::Data},     // S3
    std::nullopt,                           // S4
    SRecordType{2, Record::Kind::Skipped},  // S5: count of records
    SRecordType{3, Record::Kind::Skipped},  // S6: count of records
    SRecordType{4, Record::Kind::End},      // S7
    SRecordType{3, Record::Kind::End},      // S8
    SRecordType{2, Record::Kind::End},      // S9
}};

// S<type><count><address><data><checksum>: count covers address, data and
// checksum; the checksum is the ones' complement of the sum of the others.
Parsed ParseSRecord(std::string_view text) {
    if (text.size() < 4 || (text[0] != 'S' && text[0] != 's')) return {Problem::Broken, {}};
    const char type = text[1];
    const std::optional<std::vector<std::uint8_t>> bytes = HexBytes(text.substr(2));
    if (!bytes || bytes->empty() || (*bytes)[0] + 1u != bytes->size()) return {Problem::Broken, {}};
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < bytes->size(); ++i) sum += (*bytes)[i];
    const bool checksumRight = static_cast<std::uint8_t>(~sum) == bytes->back();

    const std::optional<SRecordType> form =
        type >= '0' && type <= '9' ? kSRecordTypes[static_cast<std::size_t>(type - '0')] : std::nullopt;
    if (!form) return {Problem::UnknownType, {}};
    const std::size_t addressBytes = form->addressBytes;
    Record record;
    record.kind = form->kind;
    // The count byte, the address and the checksum at least.
    if (bytes->size() < 2 + addressBytes) return {Problem::Broken, {}};
    if (record.kind == Record::Kind::End && bytes->size() != 2 + addressBytes) return {Problem::Broken, {}};
    if (!checksumRight) return {Problem::Checksum, {}};
    record.address = BigEndian(*bytes, 1, addressBytes);
    if (record.kind == Record::Kind::Data)
        record.data.assign(bytes->begin() + 1 + static_cast<std::ptrdiff_t>(addressBytes), bytes->end() - 1);
    return {Problem::None, record};
}

// :<count><address><type><data><checksum>: the checksum makes the sum of
// all bytes 0.
Parsed ParseIntelHex(std::string_view text) {
    if (text.empty() || text[0] != ':') return {Problem::Broken, {}};
    const std::optional<std::vector<std::uint8_t>> bytes = HexBytes(text.substr(1));
    if (!bytes || bytes->size() < 5 || (*bytes)[0] + 5u != bytes->size()) return {Problem::Broken, {}};
    std::uint32_t sum = 0;
    for (std::uint8_t b : *bytes) sum += b;
    const std::size_t count = (*bytes)[0];
    const std::uint8_t type = (*bytes)[3];
    Record record;
    std::size_t wanted = count;
    switch (type) {
        case 0x00:
            record.kind = Record::Kind::Data;
            break;
        case 0x01:
            record.kind = Record::Kind::End;
            wanted = 0;
            break;
        case 0x02:
        case 0x04:
            record.kind = Record::Kind::UpperAddress;
            wanted = 2;
            break;
        case 0x03:
        case 0x05:
            record.kind = Record::Kind::Start;
            wanted = 4;
            break;
        default:
            return {Problem::UnknownType, {}};
    }
    if (count != wanted) return {Problem::Broken, {}};
    if ((sum & 0xFF) != 0) return {Problem::Checksum, {}};
    const auto data = bytes->begin() + 4;
    switch (type) {
        case 0x00:
            record.address = BigEndian(*bytes, 1, 2);
            record.data.assign(data, data + static_cast<std::ptrdiff_t>(count));
            break;
        case 0x02:
            record.address = BigEndian(*bytes, 4, 2) << 4;
            break;  // a segment, in units of 16 bytes
        case 0x04:
            record.address = BigEndian(*bytes, 4, 2) << 16;
            break;
        case 0x03:
            record.address = (BigEndian(*bytes, 4, 2) << 4) + BigEndian(*bytes, 6, 2);
            break;  // CS:IP
        case 0x05:
            record.address = BigEndian(*bytes, 4, 4);
            break;
        default:
            break;
    }
    return {Problem::None, record};
}

Parsed Parse(std::string_view text, RecordFormat format) {
    return format == RecordFormat::SRecord ? ParseSRecord(text) : ParseIntelHex(text);
}

Refusal Refused(std::string_view displayName, std::uint64_t line, std::string_view what) {
    return FileLineRefusal(displayName, line, what);
}

std::string_view ProblemText(Problem problem) {
    switch (problem) {
        case Problem::Checksum:
            return text::kRecordChecksum;
        case Problem::UnknownType:
            return text::kRecordUnknownType;
        default:
            return text::kRecordBroken;
    }
}

}  // namespace

Refusal FileLineRefusal(std::string_view displayName, std::uint64_t line, std::string_view what) {
    const std::string message = std::string(text::kRecordErrorBefore) + std::string(displayName) +
        std::string(text::kRecordErrorLine) + std::to_string(line) + ": " + std::string(what);
    return {ConsoleMessage(message)};
}

std::optional<RecordFormat> RecogniseRecordFormat(std::istream& in) {
    std::string line;
    bool tooLong = false;
    // Empty lines before the first record are skipped, but not without end.
    for (std::size_t lines = 0; lines < kLongestRecordLine && ReadLine(in, line, tooLong); ++lines) {
        if (tooLong) return std::nullopt;
        const std::string_view text = Content(line);
        if (text.empty()) continue;
        // The form decides, not the checksum: a record file with a bad first
        // record is refused for it when it is read, not taken for a binary.
        for (RecordFormat format : {RecordFormat::SRecord, RecordFormat::IntelHex}) {
            const Problem problem = Parse(text, format).problem;
            if (problem == Problem::None || problem == Problem::Checksum) return format;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

Result<RecordImage> ReadRecordFile(std::istream& in, RecordFormat format, std::string_view displayName) {
    RecordImage image;
    std::uint32_t upper = 0;  // Intel HEX: the upper address that 02 or 04 set
    std::string line;
    bool tooLong = false;
    for (std::uint64_t number = 1; ReadLine(in, line, tooLong); ++number) {
        if (tooLong) return Refused(displayName, number, text::kRecordBroken);
        const std::string_view text = Content(line);
        if (text.empty()) continue;
        const Parsed parsed = Parse(text, format);
        if (parsed.problem != Problem::None) return Refused(displayName, number, ProblemText(parsed.problem));
        const Record& record = parsed.record;
        switch (record.kind) {
            case Record::Kind::Skipped:
                break;
            case Record::Kind::UpperAddress:
                if (record.address != 0) return Refused(displayName, number, text::kRecordBeyondAddressSpace);
                upper = record.address;
                break;
            case Record::Kind::Start:
                image.startAddress = record.address;
                break;
            case Record::Kind::End:
                if (format == RecordFormat::SRecord) image.startAddress = record.address;
                return image;
            case Record::Kind::Data: {
                const std::uint64_t first = std::uint64_t{upper} + record.address;
                if (first + record.data.size() > MemoryImage::kSize)
                    return Refused(displayName, number, text::kRecordBeyondAddressSpace);
                for (std::size_t i = 0; i < record.data.size(); ++i) {
                    const auto address = static_cast<std::size_t>(first + i);
                    if (image.given[address] && image.bytes[address] != record.data[i])
                        return Refused(displayName, number,
                                       std::string(text::kRecordConflictBefore) + UpperHex(address));
                    image.given[address] = true;
                    image.bytes[address] = record.data[i];
                }
                break;
            }
        }
    }
    return image;
}

}  // namespace korv
