#include "core/records/listing_notes.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace velco {

std::size_t ListingNotes::LineOfStatement(std::uint32_t statement) const {
    // The last line whose statements begin before this one; lines without
    // statements of their own (comments) share the count with the next.
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), statement,
                                        [](std::uint32_t s, const ListedLine& l) { return s <= l.statementsBefore; });
    return after == lines_.begin() ? 0 : static_cast<std::size_t>(after - lines_.begin() - 1);
}

std::size_t ListingNotes::LineOfStatementFrom(std::size_t reading, std::uint32_t statement) const {
    if (reading >= lines_.size() || lines_[reading].statementsBefore >= statement) return LineOfStatement(statement);
    while (reading + 1 < lines_.size() && lines_[reading + 1].statementsBefore < statement) ++reading;
    return reading;
}

void ListingNotes::BeginLine(int file, std::uint32_t number, std::string_view text, bool resumed, std::size_t sysStart,
                             std::uint32_t statementsBefore) {
    // Room for the lines of a large program at once, so that they are never
    // copied as they come: memory is only taken as lines fill it.
    constexpr std::size_t kLinesAtOnce = std::size_t{32} * 1024;
    if (lines_.empty()) lines_.reserve(kLinesAtOnce);
    text = text.substr(0, std::numeric_limits<std::uint16_t>::max());
    if (textBlocks_.empty() || kTextBlockSize - lastBlockUsed_ < text.size()) {
        textBlocks_.push_back(std::make_unique_for_overwrite<char[]>(kTextBlockSize));
        lastBlockUsed_ = 0;
    }
    const std::size_t sysBefore = sysCounts_.empty() ? 0 : sysCounts_.back().count;
    if (sysStart != sysBefore) sysCounts_.push_back({lines_.size(), sysStart});
    const std::size_t textStart = (textBlocks_.size() - 1) * kTextBlockSize + lastBlockUsed_;
    std::memcpy(textBlocks_.back().get() + lastBlockUsed_, text.data(), text.size());
    lastBlockUsed_ += text.size();
    lines_.push_back({static_cast<std::uint32_t>(file), number, statementsBefore, static_cast<std::uint32_t>(textStart),
                      static_cast<std::uint16_t>(text.size()), resumed});
}

std::vector<SysLine> ListingNotes::SysLines(std::size_t sysSize) const {
    // A reading added the bytes that the count grew by when the next began
    // (or by the end of the run, for the last).
    std::vector<SysLine> added;
    std::size_t count = 0;
    for (std::size_t i = 0; i <= sysCounts_.size(); ++i) {
        const bool last = i == sysCounts_.size();
        const std::size_t next = last ? sysSize : sysCounts_[i].count;
        const std::size_t reading = last ? lines_.size() : sysCounts_[i].reading;
        if (reading > 0 && next > count) added.push_back({reading - 1, count, next});
        count = next;
    }
    return added;
}

void ListingNotes::AddWords(int file, std::uint32_t number, const TokenList& tokens) {
    NotedLine line{file, number, {}};
    line.tokens.reserve(static_cast<std::size_t>(tokens.count()));
    for (int i = 0; i < tokens.count(); ++i) line.tokens.push_back({std::string(tokens[i]), tokens.column(i)});
    words_.push_back(std::move(line));
}

void ListingNotes::OpenTable(std::string name, std::uint16_t start, int width) {
    tables_.push_back({std::move(name), start, start, width});
}

void ListingNotes::ExtendTable(std::uint32_t end) {
    if (!tables_.empty()) tables_.back().end = end;
}

std::string_view ListingNotes::LabelOfOperand(std::uint32_t operandAddress) const {
    if (!labelOperandsSorted_) {
        // The last note of an address counts, as a copy of code made later
        // replaces the bytes there.
        const auto byAddress = [](const LabelOperand& a, const LabelOperand& b) { return a.address < b.address; };
        if (!std::is_sorted(labelOperands_.begin(), labelOperands_.end(), byAddress))
            std::stable_sort(labelOperands_.begin(), labelOperands_.end(), byAddress);
        labelOperandsSorted_ = true;
    }
    auto it = std::upper_bound(labelOperands_.begin(), labelOperands_.end(), operandAddress,
                               [](std::uint32_t a, const LabelOperand& l) { return a < l.address; });
    if (it == labelOperands_.begin() || (--it)->address != operandAddress) return {};
    return std::string_view(labelText_).substr(it->start, it->length);
}

}  // namespace velco
