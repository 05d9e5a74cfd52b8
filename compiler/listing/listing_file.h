// The listing of a compiled program (velco -l): the source lines with the
// bytes each produced and those bytes in words, the SYS area, the symbols
// and the memory used. Plain text with CR LF line ends and no date, so that
// the same source gives the same listing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/records/emitted_spans.h"

namespace velco {

struct Compiler;
class TextWriter;
class ListingNotes;

namespace listing {

class ProgramNames;

// Where the listing shows the end of the program (the END byte and its filler).
inline constexpr std::uint32_t kProgramEnd = static_cast<std::uint32_t>(-1);

struct ListingSources {
    const Compiler& compiler;
    const ListingNotes& notes;
    const ProgramNames& names;
    std::span<const EmittedSpan> spans;  // in address order, covering the program once
    std::string_view versionLine;
};

void WriteListing(TextWriter& out, const ListingSources& sources);

// What the listing shows for bytes it could not read as their kind; a
// complete listing never holds it.
inline constexpr std::string_view kUndecoded = "(nicht lesbar)";

}  // namespace listing
}  // namespace velco
