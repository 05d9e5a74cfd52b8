// Label operands: absolute addresses, relative branches and the pending
// references that the resolution after the last line fills in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/symbol_list.h"

namespace velco {

struct Compiler;

// Records that the operand at the patch address waits for the label; the
// line is the current one and the token the label's own (when the label is a
// token of the line) unless given.
void AddPendingReference(Compiler& c, RecordKind kind, std::string_view label, std::uint16_t patchAddress,
                         ReferenceUse use = ReferenceUse::kOther);
void AddPendingReference(Compiler& c, RecordKind kind, std::string_view label, std::uint16_t patchAddress,
                         const SourcePosition& line, const TokenSpan& token, ReferenceUse use);

// The pending references made since the entry whose operands lie in the code
// from start up to end, by their offset from start; closed when asked, for
// code that is moved elsewhere.
std::vector<MovedReference> ReferencesWithin(Compiler& c, std::size_t firstEntry, std::uint16_t start,
                                             std::uint16_t end, bool close);

// Makes the references again for a copy of that code at another address.
void RepeatReferences(Compiler& c, const std::vector<MovedReference>& references, std::uint16_t newStart);

// True for a valid label name; otherwise reports "ungueltiger Labelname".
bool CheckLabelOrReport(Compiler& c, std::string_view label, std::string_view context, int& index);
// The same, and the label must be new; otherwise reports "bereits vorhanden".
bool CheckNewLabelOrReport(Compiler& c, std::string_view label, std::string_view context, int& index);

// Emits the label's address, high byte first; a label not yet defined gets
// the placeholder 0x00 0x00 and an absolute reference.
void EmitLabelAddress(Compiler& c, std::string_view label, ReferenceUse use = ReferenceUse::kOther);

// Adds a label at the current emission address.
void DefineLabel(Compiler& c, std::string_view name);

// Reads a label and emits the opcode (if any) and a one-byte displacement.
bool EmitRelativeBranch(Compiler& c, std::optional<std::uint8_t> opcode, int& index, std::string_view context);

// The message for a relative branch that does not reach its label.
std::string BranchDistanceText(std::string_view label, long distance);

// After the last line: fills in every pending reference and reports missing
// targets, a missing UPROGBASE, over-long branches and every block still open.
void ResolveLabelReferences(Compiler& c);

}  // namespace velco
