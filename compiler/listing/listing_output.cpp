#include "listing/listing_output.h"

#include <vector>

#include "core/compiler_context.h"
#include "core/text_writer.h"
#include "listing/symbol_file.h"

namespace velco {
namespace {

// The spans the statements emitted, each with the line reading it is shown
// with and the one whose statement it belongs to.
std::vector<listing::ListedSpan> CollectSpans(const Compiler& c) {
    const ListingNotes& notes = *c.notes;
    const auto& lines = notes.lines();
    const std::span<const EmittedSpan> spans = c.spans.recorded();  // cut at the end of the code
    std::vector<listing::ListedSpan> out;
    out.reserve(spans.size());
    std::size_t reading = 0;  // of the last statement: spans come in the order of their statements
    for (const EmittedSpan& span : spans) {
        listing::ListedSpan listed;
        listed.start = static_cast<std::uint16_t>(span.start);
        listed.end = span.end;
        listed.kind = span.source.kind;
        if (span.source.statement != 0) reading = notes.LineOfStatementFrom(reading, span.source.statement);
        listed.shownWith = span.source.statement == 0 ? listing::kProgramEnd : static_cast<std::uint32_t>(reading);
        listed.writtenBy = listed.shownWith;
        if (span.source.origin == SpanOrigin::kMoved && listed.shownWith < lines.size()) {
            // The statement's own line is the latest reading of its place before this one.
            for (std::uint32_t r = listed.shownWith + 1; r-- > 0;) {
                if (lines[r].file == span.source.originFile && lines[r].number == span.source.originFileLine) {
                    listed.writtenBy = r;
                    break;
                }
            }
        }
        out.push_back(listed);
    }
    return out;
}

}  // namespace

ListingFiles::ListingFiles(const Compiler& c, std::string_view versionLine)
    : c_(c), versionLine_(versionLine), names_(c, *c.notes), spans_(CollectSpans(c)) {}

void ListingFiles::WriteListing(TextSink& sink) const {
    TextWriter out([&sink](std::string_view piece) { sink.Write(piece); });
    listing::WriteListing(out, {c_, *c_.notes, names_, spans_, versionLine_});
    out.Flush();
}

void ListingFiles::WriteSymbols(TextSink& sink) const {
    TextWriter out([&sink](std::string_view piece) { sink.Write(piece); });
    listing::WriteSymbolFile(out, c_, names_);
    out.Flush();
}

}  // namespace velco
