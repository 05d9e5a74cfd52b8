#pragma once

#include <optional>
#include <string_view>

namespace velco {

struct Compiler;

// Appends the system variables and named constants every program starts with.
void AddPredefinedNames(Compiler& c);

// The name of the BAUD code a plain number most likely means: the rate
// itself (9600 for R9600) or the code's value (192 for R9600).
std::optional<std::string_view> BaudRateName(long long number);

}  // namespace velco
