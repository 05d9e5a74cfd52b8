#include "listing/listing_output.h"

#include <vector>

#include "core/compiler_context.h"
#include "listing/listing_file.h"
#include "listing/program_names.h"
#include "listing/symbol_file.h"

namespace velco {
namespace {

// The spans the statements emitted, each with the line reading it is shown
// with and the one whose statement it belongs to.
std::vector<listing::ListedSpan> CollectSpans(const Compiler& c) {
    const ListingNotes& notes = *c.notes;
    const auto& lines = notes.lines();
    std::vector<listing::ListedSpan> out;
    for (const EmittedSpan& span : c.spans.Spans(c.image.codeEnd())) {
        listing::ListedSpan listed;
        listed.start = static_cast<std::uint16_t>(span.start);
        listed.end = span.end;
        listed.kind = span.source.kind;
        listed.shownWith =
            span.source.statement == 0 ? listing::kProgramEnd : notes.LineOfStatement(span.source.statement);
        listed.writtenBy = listed.shownWith;
        if (span.source.origin == SpanOrigin::kMoved && listed.shownWith < lines.size()) {
            // The statement's own line is the latest reading of its place before this one.
            for (std::size_t r = listed.shownWith + 1; r-- > 0;) {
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

ListingFiles MakeListingFiles(const Compiler& c, std::string_view versionLine) {
    const listing::ProgramNames names(c, *c.notes);
    const std::vector<listing::ListedSpan> spans = CollectSpans(c);
    ListingFiles files;
    files.listing = listing::ListingText({c, *c.notes, names, spans, versionLine});
    files.symbols = listing::SymbolFileText(c, names);
    return files;
}

}  // namespace velco
