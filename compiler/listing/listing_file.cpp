#include "listing/listing_file.h"

#include <algorithm>

#include "asm/machine_code_text.h"
#include "core/byte_code_text.h"
#include "core/compiler_context.h"
#include "core/listing_notes.h"
#include "listing/listing_format.h"
#include "listing/program_names.h"
#include "listing/symbol_sections.h"

namespace velco::listing {
namespace {

constexpr std::size_t kBytesPerLine = 8;
constexpr std::size_t kNumberColumn = 30;  // line numbers, right-aligned in five places
constexpr std::size_t kTextColumn = 36;    // source text; the words for bytes two further in

// "AAAA BB BB ..." (or "+OOOO BB ..." in the SYS area) padded, then the
// text; a line without text ends right after its last byte. Written straight
// into the listing: a large program has hundreds of thousands of them.
void AddByteLine(Lines& out, bool sys, unsigned place, std::span<const std::uint8_t> bytes, std::string_view text) {
    std::string& line = out.text();
    const std::size_t start = line.size();
    const std::size_t width = (sys ? 1 : 0) + 4 + 3 * bytes.size();
    // Bytes and text in one piece: the blanks up to the text are written with the bytes.
    const std::size_t padded = text.empty() ? width : std::max(width, kTextColumn) + 2;
    line.resize(start + padded, ' ');
    char* at = line.data() + start;
    if (sys) *at++ = '+';
    at = PutHexDigits(at, place, 4);
    for (std::uint8_t b : bytes) {
        *at++ = ' ';
        at = PutHexDigits(at, b, 2);
    }
    line += text;
    out.EndLine();
}

// The bytes of one operation: the first line carries the text, further
// lines of eight bytes each carry their own address.
void AddOperation(Lines& out, const std::uint8_t* bytes, std::uint32_t address, std::size_t length,
                  std::string_view text) {
    for (std::size_t done = 0; done < length; done += kBytesPerLine) {
        const std::size_t n = std::min(kBytesPerLine, length - done);
        AddByteLine(out, false, address + static_cast<std::uint32_t>(done), {bytes + done, n},
                    done == 0 ? text : "");
    }
}

void AddSourceLine(Lines& out, std::uint32_t number, std::string_view text) {
    std::string& line = out.text();
    line.append(kNumberColumn, ' ');
    line += RightAligned(number, 5);
    line += ' ';
    line += text;
    while (line.back() == ' ' || line.back() == '\t') line.pop_back();
    out.EndLine();
}

std::string Marker(std::string_view text) { return std::string(kNumberColumn, ' ') + std::string(text); }

// "DB $01, $02" or "DW $0102, ..." for table data and the data of assembler lines.
std::string DataText(std::span<const std::uint8_t> bytes, int width) {
    std::string text = width == 2 ? "DW " : "DB ";
    for (std::size_t i = 0; i < bytes.size(); i += static_cast<std::size_t>(width)) {
        if (i != 0) text += ", ";
        if (width == 2 && i + 1 < bytes.size())
            text += Address(static_cast<unsigned>(bytes[i]) << 8 | bytes[i + 1]);
        else
            text += DollarHex(bytes[i], 2);
    }
    return text;
}

// The kinds of names an instruction's index operand can stand for; the
// byte access also reads and writes the one-byte pointers.
std::span<const std::uint8_t> KindsNamedBy(Op op) {
    static constexpr std::uint8_t kBits[] = {kind::kBit};
    static constexpr std::uint8_t kBytes[] = {kind::kByte, kind::kBytePointer, kind::kWordPointer};
    static constexpr std::uint8_t kWords[] = {kind::kWord};
    static constexpr std::uint8_t kLongs[] = {kind::kLong};
    static constexpr std::uint8_t kPorts[] = {kind::kPort};
    static constexpr std::uint8_t kBytePorts[] = {kind::kBytePort};
    static constexpr std::uint8_t kInputs[] = {kind::kAd};
    static constexpr std::uint8_t kOutputs[] = {kind::kDa};
    static constexpr std::uint8_t kSystem[] = {kind::kIvar};
    switch (op) {
        case Op::kLoadBit:
        case Op::kStoreBit: return kBits;
        case Op::kLoadByte:
        case Op::kStoreByte:
        case Op::kAddToByte:
        case Op::kForTestByte:
        case Op::kForStepByte: return kBytes;
        case Op::kLoadWord:
        case Op::kStoreWord:
        case Op::kAddToWord:
        case Op::kForTestWord:
        case Op::kForStepWord: return kWords;
        case Op::kLoadLong:
        case Op::kStoreLong: return kLongs;
        case Op::kLoadPort:
        case Op::kStorePort:
        case Op::kToggle:
        case Op::kPulse:
        case Op::kDeactPort: return kPorts;
        case Op::kLoadBytePort:
        case Op::kStoreBytePort:
        case Op::kDeactBytePort: return kBytePorts;
        case Op::kLoadAnalogue: return kInputs;
        case Op::kStoreAnalogue: return kOutputs;
        case Op::kLoadSystem:
        case Op::kStoreSystem: return kSystem;
        default: return {};
    }
}

class ProgramSection {
public:
    explicit ProgramSection(const ListingSources& s) : s_(s), lines_(s.notes.lines()) {
        operandNames_.variable = [this](const Instruction& instruction, std::uint8_t index) {
            return s_.names.NameOf(KindsNamedBy(instruction.op), index);
        };
        operandNames_.address = [this](std::uint16_t address) { return s_.names.LabelAt(address); };
    }

    void Add(Lines& out) {
        // Spans are in address order and, since code only ever moves back to
        // be written again, also in the order the lines were read.
        std::size_t next = 0;
        const auto spans = s_.spans;
        for (std::size_t reading = 0; reading < lines_.size(); ++reading) {
            AddReading(out, reading);
            while (next < spans.size() && spans[next].shownWith == reading) AddSpan(out, spans[next++]);
        }
        if (next < spans.size()) {
            out.Add(Marker("Programmende"));
            while (next < spans.size()) AddSpan(out, spans[next++]);
        }
        out.Blank();
    }

private:
    const std::string& FileOf(std::size_t reading) const { return s_.compiler.sourceFiles[lines_[reading].file].name; }

    void AddReading(Lines& out, std::size_t reading) {
        const ListedLine& line = lines_[reading];
        if (line.resumed) {
            out.Add(Marker("weiter in " + FileOf(reading) + " nach Zeile " + std::to_string(line.number)));
            return;
        }
        if (reading == 0 || lines_[reading - 1].file != line.file) out.Add(Marker("Datei " + FileOf(reading)));
        AddSourceLine(out, line.number, line.text);
    }

    // Where bytes belong to another line than the one they are shown with.
    std::string Owner(const ListedSpan& span) const {
        if (span.writtenBy == span.shownWith || span.writtenBy >= lines_.size()) return "";
        std::string text = "  ; aus Zeile " + std::to_string(lines_[span.writtenBy].number);
        if (span.shownWith >= lines_.size() || lines_[span.writtenBy].file != lines_[span.shownWith].file)
            text += " in " + FileOf(span.writtenBy);
        return text;
    }

    // Tables lie in the order of their addresses, one after another.
    int TableWidthAt(std::uint32_t address) const {
        const auto& tables = s_.notes.tables();
        const auto after = std::upper_bound(tables.begin(), tables.end(), address,
                                            [](std::uint32_t a, const TableExtent& t) { return a < t.start; });
        if (after == tables.begin()) return 1;
        const TableExtent& t = *(after - 1);
        return address < t.end ? t.width : 1;  // the data lists of assembler lines are bytes
    }

    void AddSpan(Lines& out, const ListedSpan& span) {
        const std::string owner = Owner(span);
        const std::span<const std::uint8_t> bytes = s_.compiler.image.View(span.start, span.end);
        auto add = [&](std::size_t at, std::size_t length, std::string text) {
            if (!owner.empty()) text += owner;
            AddOperation(out, bytes.data() + at, span.start + static_cast<std::uint32_t>(at), length, text);
        };
        if (span.kind == SpanKind::kByteCode) {
            // Decoded as a whole: what an opcode byte means may hang on the one before it.
            // Each text is made in one buffer, kept from line to line.
            std::string& text = operationText_;
            for (const DecodedInstruction& op : DecodeByteCode(bytes, span.start)) {
                const std::size_t at = op.address - span.start;
                text.clear();
                if (op.complete)
                    AppendOperationText(text, op, bytes, span.start, operandNames_);
                else
                    text += kUndecoded;
                text += owner;
                AddOperation(out, bytes.data() + at, span.start + static_cast<std::uint32_t>(at), op.length, text);
            }
            return;
        }
        for (std::size_t at = 0; at < bytes.size();) {
            const std::uint32_t address = span.start + static_cast<std::uint32_t>(at);
            const std::span<const std::uint8_t> rest(bytes.data() + at, bytes.size() - at);
            std::size_t length = 0;
            std::string text;
            if (span.kind == SpanKind::kMachineCode) {
                MachineInstruction op = DecodeMachineInstruction(rest, [&](int offset) {
                    return std::string(s_.names.LabelAt(static_cast<std::uint32_t>(static_cast<int>(address) + offset)));
                });
                length = op.length;
                text = std::move(op.text);
                if (length == 0) {  // bytes no instruction the assembler writes begins with
                    length = 1;
                    text = DataText(rest.first(1), 1);
                }
            } else {
                length = std::min(kBytesPerLine, rest.size());
                text = DataText(rest.first(length), TableWidthAt(address));
            }
            add(at, length, text);
            at += length;
        }
    }

    const ListingSources& s_;
    const std::vector<ListedLine>& lines_;
    OperandNames operandNames_;
    std::string operationText_;
};

// The SYS area, by the lines that filled it; bytes of an S-record file show
// the address the file gave them.
void AddSysSection(Lines& out, const ListingSources& s) {
    const std::string& sys = s.compiler.sysBytes;
    out.Add("SYS-Bereich: " + std::to_string(sys.size()) + " Bytes");
    out.Blank();
    const auto& lines = s.notes.lines();
    const auto& origins = s.notes.sysOrigins();
    if (sys.empty()) out.Add("  keine");
    std::size_t origin = 0;
    int shownFile = -1;
    for (std::size_t reading = 0; reading < lines.size(); ++reading) {
        const std::size_t from = lines[reading].sysStart;
        const std::size_t to = reading + 1 < lines.size() ? lines[reading + 1].sysStart : sys.size();
        if (from >= to) continue;
        if (lines[reading].file != shownFile) {
            out.Add(Marker("Datei " + s.compiler.sourceFiles[lines[reading].file].name));
            shownFile = lines[reading].file;
        }
        AddSourceLine(out, lines[reading].number, lines[reading].text);
        for (std::size_t at = from; at < to;) {
            while (origin + 1 < origins.size() && origins[origin + 1].offset <= at) ++origin;
            const bool fromFile = origin < origins.size() && origins[origin].offset <= at && origins[origin].offset >= from;
            std::size_t end = std::min(to, at + kBytesPerLine);
            if (origin + 1 < origins.size()) end = std::min(end, std::max(at + 1, origins[origin + 1].offset));
            std::string text;
            if (fromFile)
                text = "Adresse " + Address(origins[origin].address +
                                            static_cast<unsigned>(at - origins[origin].offset));
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(sys.data()) + at;
            AddByteLine(out, true, static_cast<unsigned>(at), {bytes, end - at}, text);
            at = end;
        }
    }
    out.Blank();
}

}  // namespace

std::string ListingText(const ListingSources& s) {
    Lines out;
    // Room for a line of up to 96 characters for every source line and every three bytes.
    out.Reserve(96 * (s.notes.lines().size() + s.compiler.image.codeEnd() / 3));
    out.Add(s.versionLine);
    out.Add("Quelldatei:    " + s.compiler.sourceFile);
    out.Add("Dialektstufe:  " + std::to_string(static_cast<int>(s.compiler.dialect)));
    out.Blank();
    out.Add("Programm");
    out.Blank();
    out.Add(Padded("Adr. Bytes", kNumberColumn) + "Zeile Quelltext und Byte-Code");
    ProgramSection(s).Add(out);
    AddSysSection(out, s);
    AddSymbolSections(out, s.names);
    AddMemorySection(out, s.compiler, s.names);
    return std::move(out.text());
}

}  // namespace velco::listing
