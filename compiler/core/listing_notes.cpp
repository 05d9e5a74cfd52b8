#include "core/listing_notes.h"

#include <algorithm>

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

void ListingNotes::AddWords(int file, std::uint32_t number, const TokenList& tokens) {
    NotedLine line{file, number, {}};
    line.tokens.reserve(static_cast<std::size_t>(tokens.count()));
    for (int i = 0; i < tokens.count(); ++i)
        line.tokens.push_back({std::string(tokens[i]), tokens.column(i)});
    words_.push_back(std::move(line));
}

void ListingNotes::OpenTable(std::string name, std::uint16_t start, int width) {
    tables_.push_back({std::move(name), start, start, width});
}

void ListingNotes::ExtendTable(std::uint32_t end) {
    if (!tables_.empty()) tables_.back().end = end;
}

}  // namespace velco
