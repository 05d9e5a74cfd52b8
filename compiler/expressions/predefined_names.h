#pragma once

namespace velco {

struct Compiler;

// Appends the system variables and named constants every program starts with.
void AddPredefinedNames(Compiler& c);

}  // namespace velco
