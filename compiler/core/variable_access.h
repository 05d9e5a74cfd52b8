// The byte-code forms for constants and for reading and writing every kind
// of name: variables, ports, analogue channels and system variables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velco {

struct Compiler;
struct SymbolEntry;

// Pushes a constant in the form of the current dialect.
void EmitConstant(Compiler& c, std::uint16_t value);

enum class AccessResult {
    kDone,
    kNoForm,    // not storable (undefined, a constant, a pointer to LONG)
    kWrongWay,  // an analogue output read, or an analogue input written
};

// Loads the identifier onto the interpreter's stack.
AccessResult EmitLoad(Compiler& c, const SymbolEntry& entry);
// Stores the top of the stack into the named identifier.
AccessResult EmitStore(Compiler& c, std::string_view name);

// The message for a name where a BYTE or WORD variable must stand.
std::string ByteOrWordExpectedText(std::string_view name);

// The message for a failed store into the name.
std::string StoreFailureText(AccessResult result, std::string_view name);
// The message for an analogue output that is read.
std::string ReadOfOutputText(std::string_view name);

}  // namespace velco
