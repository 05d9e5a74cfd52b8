#include "core/emission.h"

#include "core/compiler_context.h"
#include "core/diagnostics.h"

namespace velco {

void EmitByte(Compiler& c, unsigned v) {
    const std::uint16_t address = c.output.image.emitAddress();
    if (!c.output.image.Append(static_cast<std::uint8_t>(v & 0xFF))) {
        PrintUncountedLine(c, "Programm zu lang");
        throw FatalStop{};
    }
    c.output.spans.Note(address);
}

void EmitWord(Compiler& c, unsigned w) {
    EmitByte(c, (w >> 8) & 0xFF);
    EmitByte(c, w & 0xFF);
}

void EmitBytes(Compiler& c, std::string_view bytes) {
    for (char b : bytes) EmitByte(c, static_cast<std::uint8_t>(b));
}

void EmitOp(Compiler& c, Op op) { EmitByte(c, InstructionOf(op).code); }

std::uint16_t EmitJump(Compiler& c, Op op) {
    EmitOp(c, op);
    const std::uint16_t at = c.output.image.emitAddress();
    EmitWord(c, 0);
    return at;
}

void PatchJumpHere(Compiler& c, std::uint16_t placeholder) {
    c.output.image.PutWord(placeholder, c.output.image.emitAddress());
}

void EmitJumpBack(Compiler& c, Op op, std::uint16_t target) {
    EmitOp(c, op);
    EmitWord(c, target);
}

SpanKindScope::SpanKindScope(Compiler& c, SpanKind kind) : c_(c), saved_(c.output.spans.current().kind) {
    c.output.spans.current().kind = kind;
}

SpanKindScope::~SpanKindScope() { c_.output.spans.current().kind = saved_; }

SpanOriginScope::SpanOriginScope(Compiler& c, SpanOrigin origin, const SourcePosition& from)
    : c_(c), saved_(c.output.spans.current()) {
    SpanSource& current = c.output.spans.current();
    current.origin = origin;
    current.originPlace = c.output.spans.KeepOriginPlace(from);
}

SpanOriginScope::~SpanOriginScope() {
    SpanSource& current = c_.output.spans.current();
    current.origin = saved_.origin;
    current.originPlace = saved_.originPlace;
}

}  // namespace velco
