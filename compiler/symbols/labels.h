// Label operands: absolute addresses, relative branches and the pending
// references that the resolution after the last line fills in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velco {

struct Compiler;

namespace reference_tag {
constexpr char kAbsolute = 'l';  // two bytes, high first: the label's address
constexpr char kRelative = 'b';  // one byte: signed distance
constexpr char kSys = 'j';       // two bytes: the label's address plus UPROGBASE
}  // namespace reference_tag

// Records that the operand at the patch address waits for the label.
void AddPendingReference(Compiler& c, char tag, std::string_view label, std::uint16_t patchAddress);

// Emits the label's address, high byte first; a label not yet defined gets
// the placeholder 0x00 0x00 and an absolute reference.
void EmitLabelAddress(Compiler& c, std::string_view label);

// Adds a label at the current emission address.
void DefineLabel(Compiler& c, std::string_view name);

// Reads a label with optional arguments and emits the opcode and the label's
// address. Arguments are read after "(" or, unless parenthesesOnly, bare
// after the label. False (after reporting) when the label or an argument fails.
bool EmitLabelJump(Compiler& c, std::uint8_t opcode, int& index, std::string_view context, bool parenthesesOnly);

// Reads a label and emits the opcode (if any) and a one-byte displacement.
bool EmitRelativeBranch(Compiler& c, std::optional<std::uint8_t> opcode, int& index, std::string_view context);

// The message for a relative branch that does not reach its label.
std::string BranchDistanceText(std::string_view label, long distance);

// After the last line: fills in every pending reference and reports missing
// targets, a missing UPROGBASE, over-long branches and every block still open.
void ResolveLabelReferences(Compiler& c);

}  // namespace velco
