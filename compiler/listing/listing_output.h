// The two files velco -l writes beside the .dat: the listing and the
// symbol file.
#pragma once

#include <string>
#include <string_view>

#include "listing/listing_file.h"
#include "listing/program_names.h"
#include "core/text/text_sink.h"

namespace velco {

struct Compiler;

class ListingFiles {
public:
    // For the compiled program; the compiler must have kept its notes.
    ListingFiles(const Compiler& c, std::string_view versionLine);

    // PROG.lst and PROG.sym, handed to the sink in pieces as they are made.
    void WriteListing(TextSink& sink) const;
    void WriteSymbols(TextSink& sink) const;

private:
    const Compiler& c_;
    std::string versionLine_;
    listing::ProgramNames names_;
};

}  // namespace velco
