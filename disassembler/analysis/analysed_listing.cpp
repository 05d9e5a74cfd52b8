#include "analysed_listing.h"

#include "hex_text.h"
#include "listing_writer.h"
#include "messages.h"

namespace korv {
namespace {

// Data bytes shown on one line at most, so that they fit the column of an
// instruction's bytes.
constexpr int kBytesPerLine = 4;
// The bytes of a line take this column and one blank, as in KORV.MNE.
constexpr std::size_t kBytesColumn = 8;
// Where a comment begins, when the line is shorter.
constexpr std::size_t kCommentColumn = 40;
// Addresses named in one cross-reference comment at most.
constexpr std::size_t kMostReferences = 6;

bool EndsFlow(const Instruction& instruction) {
    switch (instruction.flow) {
        case Flow::Jump:
        case Flow::IndexedJump:
        case Flow::Return:
        case Flow::ReturnFromInterrupt:
            return true;
        default:
            return false;
    }
}

// hasComment: the line has a comment of its own already (from KORV.MNE),
// which the new one continues.
void AppendComment(std::string& line, std::string_view comment, bool hasComment) {
    if (comment.empty()) return;
    if (line.size() + 1 < kCommentColumn) line.resize(kCommentColumn - 1, ' ');
    line += hasComment ? " - " : " ; ";
    line += comment;
}

// "e100 : 0102     " for a data line.
void AppendDataLineStart(std::string& line, const MemoryImage& memory, std::uint16_t address, int count) {
    AppendLowerHex(line, address, 4);
    line += " : ";
    for (int i = 0; i < count; ++i) AppendLowerHex(line, memory.At(address + static_cast<std::uint32_t>(i)), 2);
    const std::size_t bytes = static_cast<std::size_t>(count) * 2;
    line.append(bytes < kBytesColumn ? kBytesColumn - bytes + 1 : 1, ' ');
}

}  // namespace

std::string CrossReferenceComment(const CodeAnalysis& analysis, std::uint16_t address) {
    std::string comment;
    if (!analysis.Referenced(address)) return comment;
    const std::span<const CrossReference> references = analysis.ReferencesTo(address);
    for (const bool call : {true, false}) {
        std::string addresses;
        std::size_t count = 0;
        for (const CrossReference& reference : references) {
            if (reference.call != call) continue;
            if (++count > kMostReferences) continue;
            addresses += (addresses.empty() ? "" : ", ") + LowerHex(reference.from, 4);
        }
        if (count == 0) continue;
        if (count > kMostReferences) addresses += ", ... (" + std::to_string(count) + ")";
        if (!comment.empty()) comment += "; ";
        comment += call ? text::kCalledFrom : text::kJumpedFrom;
        comment += addresses;
    }
    return comment;
}

std::uint16_t AnalysedListing::ItemStart(std::uint16_t address) const {
    std::uint16_t at = address;
    // An item is at most 32 bytes long.
    for (int back = 0; back < 64 && analysis_.Role(at) == ByteRole::Inside && at > 0; ++back) --at;
    return analysis_.StartsItem(at) ? at : address;
}

void AnalysedListing::AppendItem(std::uint32_t& address, std::vector<DisassemblyRow>& rows) const {
    WriteItem(address, [&](std::string_view text, std::optional<std::uint16_t> at) {
        rows.push_back({std::string(text), at});
    });
}

template <class Emit>
void AnalysedListing::WriteItem(std::uint32_t& address, Emit emit) const {
    const auto at = static_cast<std::uint16_t>(address);
    const SymbolTable& names = analysis_.Names();
    if (const std::string* name = analysis_.NameAt(at)) {
        line_.assign(*name);
        line_ += ':';
        emit(line_, std::nullopt);
    }
    std::string& line = line_;
    line.clear();
    std::string comment;
    if (const std::string* note = analysis_.CommentAt(at)) comment = *note;
    if (analysis_.Referenced(at)) {
        const std::string references = CrossReferenceComment(analysis_, at);
        comment += (comment.empty() ? "" : " - ") + references;
    }
    bool flowBreak = false;
    bool templateComment = false;
    const int length = std::max(1, analysis_.ItemLength(at));
    switch (analysis_.Role(at)) {
        case ByteRole::Instruction: {
            std::uint16_t next = at;
            decoder_.AppendInstruction(memory_, next, line, &names, true);
            templateComment = line.find(';') != std::string::npos;
            flowBreak = EndsFlow(InstructionAt(memory_.At(at), memory_.At(at + 1u)));
            address += static_cast<std::uint32_t>(length);
            break;
        }
        case ByteRole::Word: {
            const auto value = memory_.WordAt(at);
            AppendDataLineStart(line, memory_, at, 2);
            line += "dw ";
            const std::string* name = analysis_.NameAt(value);
            line += name != nullptr ? *name : "$" + LowerHex(value, 4);
            address += 2;
            break;
        }
        case ByteRole::Text: {
            AppendDataLineStart(line, memory_, at, length);
            line += "db ";
            line += '"';
            for (int i = 0; i < length; ++i) line += static_cast<char>(memory_.At(at + static_cast<std::uint32_t>(i)));
            line += '"';
            address += static_cast<std::uint32_t>(length);
            break;
        }
        default: {
            // Single bytes share a line until a name, a comment, another
            // kind of item or the end of the loaded bytes.
            int count = 1;
            while (count < kBytesPerLine && address + count < MemoryImage::kSize) {
                const auto b = static_cast<std::uint16_t>(address + count);
                if (analysis_.Role(b) != ByteRole::Byte || analysis_.NameAt(b) != nullptr ||
                    analysis_.CommentAt(b) != nullptr || analysis_.Referenced(b))
                    break;
                ++count;
            }
            AppendDataLineStart(line, memory_, at, count);
            line += "db ";
            for (int i = 0; i < count; ++i) {
                if (i > 0) line += ',';
                line += '$';
                AppendLowerHex(line, memory_.At(at + static_cast<std::uint32_t>(i)), 2);
            }
            address += static_cast<std::uint32_t>(count);
            break;
        }
    }
    AppendComment(line, comment, templateComment);
    emit(line, at);
    if (flowBreak) emit(std::string_view(), std::nullopt);
}

std::vector<DisassemblyRow> AnalysedListing::Rows(std::uint16_t address, int rowCount) const {
    std::vector<DisassemblyRow> rows;
    std::uint32_t at = ItemStart(address);
    // Nothing loaded here: the next loaded byte, round the address space.
    for (std::uint32_t step = 0; step < MemoryImage::kSize && !analysis_.Loaded(static_cast<std::uint16_t>(at)); ++step)
        at = (at + 1) & 0xFFFF;
    if (!analysis_.Loaded(static_cast<std::uint16_t>(at))) return rows;
    while (static_cast<int>(rows.size()) < rowCount) {
        AppendItem(at, rows);
        if (at >= MemoryImage::kSize) break;
        if (!analysis_.Loaded(static_cast<std::uint16_t>(at))) {
            if (!rows.empty() && rows.back().address) rows.push_back({});
            while (at < MemoryImage::kSize && !analysis_.Loaded(static_cast<std::uint16_t>(at))) ++at;
            if (at >= MemoryImage::kSize) break;
        }
    }
    rows.resize(std::min<std::size_t>(rows.size(), static_cast<std::size_t>(rowCount)));
    return rows;
}

std::uint32_t AnalysedListing::AppendLines(std::string& text, std::uint16_t start, std::uint16_t end,
                                           std::string_view lineEnd) const {
    std::uint32_t count = 0;
    auto emit = [&](std::string_view line, std::optional<std::uint16_t>) {
        text += line;
        text += lineEnd;
        ++count;
    };
    std::uint32_t at = ItemStart(start);
    bool first = true;
    while (at < MemoryImage::kSize && (first || at < end)) {
        if (!analysis_.Loaded(static_cast<std::uint16_t>(at))) {
            // The gap to the next region, as one empty line.
            while (at < MemoryImage::kSize && !analysis_.Loaded(static_cast<std::uint16_t>(at))) ++at;
            if (at >= MemoryImage::kSize || (!first && at >= end)) break;
            if (!first && !text.ends_with(std::string(lineEnd) + std::string(lineEnd))) emit({}, std::nullopt);
        }
        first = false;
        WriteItem(at, emit);
    }
    return count;
}

std::string AnalysedProgramListing(const AnalysedListing& listing, const LoadedFile& file,
                                   std::optional<std::uint16_t> start, std::optional<std::uint16_t> end) {
    return listing.ProgramText(file, start, end);
}

std::string AnalysedListing::ProgramText(const LoadedFile& file, std::optional<std::uint16_t> start,
                                         std::optional<std::uint16_t> end) const {
    std::string text;
    bool lastWasLine = false;  // the last line written holds an item (no gap after it yet)
    auto emit = [&](std::string_view line, std::optional<std::uint16_t> at) {
        text += line;
        text += '\n';
        lastWasLine = at.has_value();
    };
    for (const ListedPiece& piece : ListedPieces(file.regions, start, end)) {
        std::uint32_t at = piece.first;
        // From the first item that starts in the piece; the first piece
        // lists one item even when its end is not above its start.
        while (at < piece.end && !analysis_.StartsItem(static_cast<std::uint16_t>(at))) ++at;
        if (at >= MemoryImage::kSize || !analysis_.StartsItem(static_cast<std::uint16_t>(at))) continue;
        if (lastWasLine) emit({}, std::nullopt);
        bool first = text.empty();
        while (at < MemoryImage::kSize && (at < piece.end || first)) {
            first = false;
            WriteItem(at, emit);
        }
    }
    return text;
}

}  // namespace korv
