// Splitting a source line into tokens.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/records/token_list.h"

namespace velco {

struct Compiler;

constexpr std::size_t kMaxLineLength = TokenList::kMaxLineLength;

// Fills c.reading.tokens from one source line. A line longer than 255 characters is
// cut and reported ("Zeile ist laenger als 255 Zeichen", counted).
void TokenizeLine(Compiler& c, std::string_view line);

}  // namespace velco
