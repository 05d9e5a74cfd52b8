#include "listing/listing_output.h"

#include "core/compiler_context.h"
#include "core/text/text_writer.h"
#include "listing/symbol_file.h"

namespace velco {
ListingFiles::ListingFiles(const Compiler& c, std::string_view versionLine)
    : c_(c), versionLine_(versionLine), names_(c, *c.notes) {}

void ListingFiles::WriteListing(TextSink& sink) const {
    TextWriter out(sink);
    // The spans are cut at the end of the code.
    listing::WriteListing(out, {c_, *c_.notes, names_, c_.output.spans.recorded(), versionLine_});
    out.Flush();
}

void ListingFiles::WriteSymbols(TextSink& sink) const {
    TextWriter out(sink);
    listing::WriteSymbolFile(out, c_, names_);
    out.Flush();
}

}  // namespace velco
