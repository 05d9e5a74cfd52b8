// The two files velco -l writes beside the .dat: the listing and the
// symbol file.
#pragma once

#include <string>
#include <string_view>

namespace velco {

struct Compiler;

struct ListingFiles {
    std::string listing;  // PROG.lst
    std::string symbols;  // PROG.sym
};

// The texts for the compiled program; the compiler must have kept its notes.
ListingFiles MakeListingFiles(const Compiler& c, std::string_view versionLine);

}  // namespace velco
