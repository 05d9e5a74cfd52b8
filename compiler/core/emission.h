// Emission into the run's program image: bytes, the interpreter's
// operations and jumps, each byte noted in the record of which statement
// emitted it, and the scopes that mark what kind of bytes a statement emits.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/code/byte_code.h"
#include "core/records/emitted_spans.h"
#include "core/records/source_position.h"

namespace velco {

struct Compiler;

// Emits v mod 256; ends the run with "Programm zu lang" when the image is full.
void EmitByte(Compiler& c, unsigned v);
// Emits w high byte first.
void EmitWord(Compiler& c, unsigned w);
// Emits a run of bytes.
void EmitBytes(Compiler& c, std::string_view bytes);

// Emits the opcode byte of the instruction.
void EmitOp(Compiler& c, Op op);

// A jump with a placeholder target; returns the placeholder's address.
std::uint16_t EmitJump(Compiler& c, Op op);
// Patches the placeholder at the address with the current emission address.
void PatchJumpHere(Compiler& c, std::uint16_t placeholder);
// A jump to a target already known (a loop start).
void EmitJumpBack(Compiler& c, Op op, std::uint16_t target);

// Marks what the statement emits while the scope lives.
class SpanKindScope {
public:
    SpanKindScope(Compiler& c, SpanKind kind);
    ~SpanKindScope();
    SpanKindScope(const SpanKindScope&) = delete;
    SpanKindScope& operator=(const SpanKindScope&) = delete;

private:
    Compiler& c_;
    SpanKind saved_;
};

// Marks the code emitted while the scope lives as moved from a line, or copied.
class SpanOriginScope {
public:
    SpanOriginScope(Compiler& c, SpanOrigin origin, const SourcePosition& from = {});
    ~SpanOriginScope();
    SpanOriginScope(const SpanOriginScope&) = delete;
    SpanOriginScope& operator=(const SpanOriginScope&) = delete;

private:
    Compiler& c_;
    SpanSource saved_;
};

}  // namespace velco
