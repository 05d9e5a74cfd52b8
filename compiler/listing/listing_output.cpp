#include "listing/listing_output.h"

#include <vector>

#include "core/compiler_context.h"
#include "listing/listing_file.h"
#include "listing/program_names.h"
#include "listing/symbol_file.h"

namespace velco {
namespace {

std::vector<listing::ListedSpan> CollectSpans(const Compiler&) { return {}; }

}  // namespace

ListingFiles MakeListingFiles(const Compiler& c, std::string_view versionLine) {
    const listing::ProgramNames names(c, *c.notes);
    const std::vector<listing::ListedSpan> spans = CollectSpans(c);
    ListingFiles files;
    files.listing = listing::ListingText({c, *c.notes, names, spans, {}, versionLine});
    files.symbols = listing::SymbolFileText(c, names);
    return files;
}

}  // namespace velco
