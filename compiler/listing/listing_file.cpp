#include "listing/listing_file.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

#include "asm/machine_code_text.h"
#include "core/code/byte_code_text.h"
#include "core/compiler_context.h"
#include "core/records/listing_notes.h"
#include "listing/listing_format.h"
#include "listing/program_names.h"
#include "listing/symbol_sections.h"

namespace velco::listing {
namespace {

constexpr std::size_t kBytesPerLine = 8;
constexpr std::size_t kNumberColumn = 30;  // line numbers, right-aligned in five places
constexpr std::size_t kTextColumn = 36;    // source text; the words for bytes two further in
static_assert(1 + 4 + 3 * kBytesPerLine <= kTextColumn, "the bytes of a line end before its text");

// "AAAA BB BB ..." (or "+OOOO BB ..." in the SYS area) for up to eight
// bytes, padded to where the text begins when one follows: a line without
// text ends right after its last byte. Written in place: a large program
// has hundreds of thousands of them.
void PutByteColumns(TextWriter& out, bool sys, unsigned place, std::span<const std::uint8_t> bytes, bool textFollows) {
    // Blanks first, the digits over them: the width is known, so the blanks take a few stores.
    char* const line = std::fill_n(out.Room(kTextColumn + 2), kTextColumn + 2, ' ') - (kTextColumn + 2);
    char* at = line;
    if (sys) *at++ = '+';
    at = PutHexDigits(at, place, 4);
    for (std::uint8_t b : bytes.first(std::min(bytes.size(), kBytesPerLine))) at = PutHexDigits(at + 1, b, 2);
    out.Advance(textFollows ? line + kTextColumn + 2 : at);
}

// The bytes of one operation: the first line carries the text that
// writeText writes and the owner, further lines of eight bytes each carry
// their own address.
template <class WriteText>
void AddOperation(TextWriter& out, std::span<const std::uint8_t> bytes, std::uint32_t address, std::string_view owner,
                  const WriteText& writeText) {
    PutByteColumns(out, false, address, bytes.first(std::min(kBytesPerLine, bytes.size())), true);
    writeText();
    if (!owner.empty()) out.Append(owner);
    EndLine(out);
    for (std::size_t done = kBytesPerLine; done < bytes.size(); done += kBytesPerLine) {
        PutByteColumns(out, false, address + static_cast<std::uint32_t>(done),
                       bytes.subspan(done, std::min(kBytesPerLine, bytes.size() - done)), false);
        EndLine(out);
    }
}

// The number right-aligned in its column and the text; blanks at the end of
// the text are left out, and with them the blank before an empty one.
void AddSourceLine(TextWriter& out, std::uint32_t number, std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    constexpr std::size_t kNumberWidth = 5;
    constexpr std::uint32_t kWidestInColumn = 99999;
    char* const line = out.Room(kNumberColumn + RightAlignedRoom(kNumberWidth) + 1);
    char* at = nullptr;
    if (number <= kWidestInColumn) {
        // Blanks to the end of the column and the digits back from there:
        // every source line has one, so no digits are copied.
        at = std::fill_n(line, kNumberColumn + kNumberWidth, ' ');
        char* digit = at;
        do {
            *--digit = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number != 0);
    } else {
        at = PutRightAligned(std::fill_n(line, kNumberColumn, ' '), number, kNumberWidth);
    }
    if (!text.empty()) *at++ = ' ';
    out.Advance(at);
    AddLine(out, text);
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
            AppendDollarHex(text, bytes[i], 2);
    }
    return text;
}

// The kinds of names an instruction's index operand can stand for; the
// byte access also reads and writes the one-byte pointers.
enum class NamedKinds { kNone, kBits, kBytes, kWords, kLongs, kPorts, kBytePorts, kInputs, kOutputs, kSystem, kCount };

std::span<const std::uint8_t> KindsOf(NamedKinds named) {
    static constexpr std::uint8_t kBits[] = {kind::kBit};
    static constexpr std::uint8_t kBytes[] = {kind::kByte, kind::kBytePointer, kind::kWordPointer};
    static constexpr std::uint8_t kWords[] = {kind::kWord};
    static constexpr std::uint8_t kLongs[] = {kind::kLong};
    static constexpr std::uint8_t kPorts[] = {kind::kPort};
    static constexpr std::uint8_t kBytePorts[] = {kind::kBytePort};
    static constexpr std::uint8_t kInputs[] = {kind::kAd};
    static constexpr std::uint8_t kOutputs[] = {kind::kDa};
    static constexpr std::uint8_t kSystem[] = {kind::kIvar};
    static constexpr std::span<const std::uint8_t> kKinds[] = {{},     kBits,      kBytes,  kWords,   kLongs,
                                                               kPorts, kBytePorts, kInputs, kOutputs, kSystem};
    static_assert(std::size(kKinds) == static_cast<std::size_t>(NamedKinds::kCount));
    return kKinds[static_cast<std::size_t>(named)];
}

NamedKinds KindsNamedBy(Op op) {
    switch (op) {
        case Op::kLoadBit:
        case Op::kStoreBit:
            return NamedKinds::kBits;
        case Op::kLoadByte:
        case Op::kStoreByte:
        case Op::kAddToByte:
        case Op::kForTestByte:
        case Op::kForStepByte:
            return NamedKinds::kBytes;
        case Op::kLoadWord:
        case Op::kStoreWord:
        case Op::kAddToWord:
        case Op::kForTestWord:
        case Op::kForStepWord:
            return NamedKinds::kWords;
        case Op::kLoadLong:
        case Op::kStoreLong:
            return NamedKinds::kLongs;
        case Op::kLoadPort:
        case Op::kStorePort:
        case Op::kToggle:
        case Op::kPulse:
        case Op::kDeactPort:
            return NamedKinds::kPorts;
        case Op::kLoadBytePort:
        case Op::kStoreBytePort:
        case Op::kDeactBytePort:
            return NamedKinds::kBytePorts;
        case Op::kLoadAnalogue:
            return NamedKinds::kInputs;
        case Op::kStoreAnalogue:
            return NamedKinds::kOutputs;
        case Op::kLoadSystem:
        case Op::kStoreSystem:
            return NamedKinds::kSystem;
        default:
            return NamedKinds::kNone;
    }
}

// Operands by the names the program gave them. The names an index can
// stand for are looked up once for each set of kinds, not for every one of
// the thousands of operands.
class NamesInOperands : public OperandNames {
public:
    NamesInOperands(const ProgramNames& names, const ListingNotes& notes) : names_(names), notes_(notes) {
        for (std::size_t named = 0; named < byIndex_.size(); ++named) {
            const std::span<const std::uint8_t> kinds = KindsOf(static_cast<NamedKinds>(named));
            std::vector<std::string_view>& byIndex = byIndex_[named];
            for (unsigned index = 0; index <= std::numeric_limits<std::uint8_t>::max() && !kinds.empty(); ++index)
                byIndex.push_back(names.NameOf(kinds, static_cast<std::uint8_t>(index)));
            while (!byIndex.empty() && byIndex.back().empty()) byIndex.pop_back();
        }
    }
    std::string_view VariableName(const Instruction& instruction, std::uint8_t index) const override {
        const std::vector<std::string_view>& byIndex = byIndex_[static_cast<std::size_t>(KindsNamedBy(instruction.op))];
        return index < byIndex.size() ? byIndex[index] : std::string_view();
    }
    std::string_view LabelAt(std::uint16_t address) const override { return names_.LabelAt(address); }
    // The label the statement wrote, where it stands at the address the
    // operand holds (the bytes of moved or copied code may hold another).
    std::string_view LabelOfOperand(std::uint32_t operandAddress, std::uint16_t target) const override {
        if (!names_.HasSeveralLabelsAt(target)) return names_.LabelAt(target);
        const std::string_view written = notes_.LabelOfOperand(operandAddress);
        if (!written.empty() && names_.IsLabelAt(written, target)) return written;
        return names_.LabelAt(target);
    }

private:
    const ProgramNames& names_;
    const ListingNotes& notes_;
    std::array<std::vector<std::string_view>, static_cast<std::size_t>(NamedKinds::kCount)> byIndex_;
};

// A stretch of final bytes of the program and the source line readings it
// belongs to (indexes into ListingNotes::lines()).
struct ListedSpan {
    std::uint16_t start = 0;
    SpanKind kind = SpanKind::kByteCode;
    std::uint32_t end = 0;        // one past the last byte
    std::uint32_t shownWith = 0;  // the reading during which the bytes were emitted
    std::uint32_t writtenBy = 0;  // the statement's own reading (the FOR line for its loop header)
};

// The spans the statements emitted, each taken with the line reading it is
// shown with and the one whose statement it belongs to as the listing
// reaches it: spans come in the order of their statements, so the reading
// of each is found walking on from the one before.
class ListedSpans {
public:
    ListedSpans(const EmittedSpans& origins, std::span<const EmittedSpan> spans, const ListingNotes& notes)
        : origins_(origins), spans_(spans), notes_(notes) {}

    bool AtEnd() const { return next_ >= spans_.size(); }
    const ListedSpan& Next() {
        if (!ready_) Take(spans_[next_]);
        return listed_;
    }
    void Pop() {
        ++next_;
        ready_ = false;
    }

private:
    void Take(const EmittedSpan& span) {
        const auto& lines = notes_.lines();
        listed_.start = static_cast<std::uint16_t>(span.start);
        listed_.end = span.end;
        listed_.kind = span.source.kind;
        if (span.source.statement != 0) reading_ = notes_.LineOfStatementFrom(reading_, span.source.statement);
        listed_.shownWith = span.source.statement == 0 ? kProgramEnd : static_cast<std::uint32_t>(reading_);
        listed_.writtenBy = listed_.shownWith;
        if (span.source.origin == SpanOrigin::kMoved && listed_.shownWith < lines.size()) {
            // The statement's own line is the latest reading of its place before this one.
            const SourcePosition& from = origins_.OriginOf(span.source);
            for (std::uint32_t r = listed_.shownWith + 1; r-- > 0;) {
                if (static_cast<int>(lines[r].file) == from.file && lines[r].number == from.line) {
                    listed_.writtenBy = r;
                    break;
                }
            }
        }
        ready_ = true;
    }

    const EmittedSpans& origins_;
    std::span<const EmittedSpan> spans_;
    const ListingNotes& notes_;
    std::size_t next_ = 0;
    std::size_t reading_ = 0;  // of the last statement
    ListedSpan listed_;
    bool ready_ = false;
};

class ProgramSection {
public:
    explicit ProgramSection(const ListingSources& s)
        : s_(s), lines_(s.notes.lines()), operandNames_(s.names, s.notes) {}

    void Add(TextWriter& out) {
        // Spans are in address order and, since code only ever moves back to
        // be written again, also in the order the lines were read.
        ListedSpans spans(s_.compiler.output.spans, s_.spans, s_.notes);
        for (std::size_t reading = 0; reading < lines_.size(); ++reading) {
            AddReading(out, reading);
            for (; !spans.AtEnd() && spans.Next().shownWith == reading; spans.Pop()) AddSpan(out, spans.Next());
        }
        if (!spans.AtEnd()) {
            AddLine(out, Marker("Programmende"));
            for (; !spans.AtEnd(); spans.Pop()) AddSpan(out, spans.Next());
        }
        AddBlankLine(out);
    }

private:
    const std::string& FileOf(std::size_t reading) const {
        return s_.compiler.sourceFiles[static_cast<int>(lines_[reading].file)].name;
    }

    void AddReading(TextWriter& out, std::size_t reading) {
        const ListedLine& line = lines_[reading];
        if (line.resumed) {
            AddLine(out, Marker("weiter in " + FileOf(reading) + " nach Zeile " + std::to_string(line.number)));
            return;
        }
        if (reading == 0 || lines_[reading - 1].file != line.file) AddLine(out, Marker("Datei " + FileOf(reading)));
        AddSourceLine(out, line.number, s_.notes.TextOf(line));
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

    void AddSpan(TextWriter& out, const ListedSpan& span) {
        const std::string owner = Owner(span);
        const std::span<const std::uint8_t> bytes = s_.compiler.output.image.View(span.start, span.end);
        if (span.kind == SpanKind::kByteCode) {
            // Decoded in order: what an opcode byte means may hang on the one before it.
            const Instruction* previous = nullptr;
            for (std::size_t at = 0; at < bytes.size();) {
                const DecodedInstruction op = DecodeInstruction(bytes, span.start, at, previous);
                AddOperation(out, bytes.subspan(at, op.length), op.address, owner, [&] {
                    if (op.complete)
                        WriteOperationText(out, op, bytes, span.start, &operandNames_);
                    else
                        out.Append(kUndecoded);
                });
                at += op.length;
                previous = op.instruction;
            }
            return;
        }
        for (std::size_t at = 0; at < bytes.size();) {
            const std::uint32_t address = span.start + static_cast<std::uint32_t>(at);
            const std::span<const std::uint8_t> rest = bytes.subspan(at);
            std::size_t length = 0;
            std::string text;
            if (span.kind == SpanKind::kMachineCode) {
                MachineInstruction op = DecodeMachineInstruction(rest, [&](int offset) {
                    return std::string(
                        s_.names.LabelAt(static_cast<std::uint32_t>(static_cast<int>(address) + offset)));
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
            AddOperation(out, rest.first(length), address, owner, [&] { out.Append(text); });
            at += length;
        }
    }

    const ListingSources& s_;
    const std::vector<ListedLine>& lines_;
    NamesInOperands operandNames_;
};

// The SYS area, by the lines that filled it; bytes of an S-record file show
// the address the file gave them.
void AddSysSection(TextWriter& out, const ListingSources& s) {
    const std::string& sys = s.compiler.output.sysBytes;
    AddLine(out, "SYS-Bereich: " + std::to_string(sys.size()) + " Bytes");
    AddBlankLine(out);
    const auto& lines = s.notes.lines();
    const auto& origins = s.notes.sysOrigins();
    if (sys.empty()) AddLine(out, "  keine");
    std::size_t origin = 0;
    int shownFile = -1;
    for (const auto& [reading, from, to] : s.notes.SysLines(sys.size())) {
        const int file = static_cast<int>(lines[reading].file);
        if (file != shownFile) {
            AddLine(out, Marker("Datei " + s.compiler.sourceFiles[file].name));
            shownFile = file;
        }
        AddSourceLine(out, lines[reading].number, s.notes.TextOf(lines[reading]));
        for (std::size_t at = from; at < to;) {
            while (origin + 1 < origins.size() && origins[origin + 1].offset <= at) ++origin;
            const bool fromFile =
                origin < origins.size() && origins[origin].offset <= at && origins[origin].offset >= from;
            std::size_t end = std::min(to, at + kBytesPerLine);
            if (origin + 1 < origins.size()) end = std::min(end, std::max(at + 1, origins[origin + 1].offset));
            std::string text;
            if (fromFile)
                text =
                    "Adresse " + Address(origins[origin].address + static_cast<unsigned>(at - origins[origin].offset));
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(sys.data()) + at;
            PutByteColumns(out, true, static_cast<unsigned>(at), {bytes, end - at}, !text.empty());
            AddLine(out, text);
            at = end;
        }
    }
    AddBlankLine(out);
}

}  // namespace

void WriteListing(TextWriter& out, const ListingSources& s) {
    AddLine(out, s.versionLine);
    AddLine(out, "Quelldatei:    " + s.compiler.sourceFile);
    AddLine(out, "Dialektstufe:  " + std::to_string(static_cast<int>(s.compiler.dialect)));
    AddBlankLine(out);
    AddLine(out, "Programm");
    AddBlankLine(out);
    AddLine(out, Padded("Adr. Bytes", kNumberColumn) + "Zeile Quelltext und Byte-Code");
    ProgramSection(s).Add(out);
    AddSysSection(out, s);
    AddSymbolSections(out, s.names);
    AddMemorySection(out, s.compiler, s.names);
}

}  // namespace velco::listing
