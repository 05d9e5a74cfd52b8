/*
 * Turns label names into operands in the code, whether the label is defined before or after its
 * use. A known address is written at once; for an unknown one a zero placeholder is emitted and a
 * pending reference keeps the patch address until the resolution after the last line. When code is
 * copied or moved, its references are gathered as offsets from the start of the code and made
 * again for the new address. Names are checked first, and that check reports its own errors, so
 * callers only need to stop on false.
 */
#include "symbols/labels.h"

#include <string>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/symbol_recording.h"
#include "core/text/text_rules.h"
#include "symbols/name_checks.h"

namespace velco {

// This form keeps a position given by the caller, so that a reference made again for a copy still
// reports the line and token where the label was written.
void AddPendingReference(Compiler& c, RecordKind kind, std::string_view label, std::uint16_t patchAddress,
                         const SourcePosition& line, const TokenSpan& token, ReferenceUse use) {
    AddRecord(c, Record{kind, line, PendingReference{std::string(label), patchAddress, use}, token});
}

// Takes the position from the line being read, so it must be called while the line with the label
// is current. A label that is not part of that line gets an unknown span.
void AddPendingReference(Compiler& c, RecordKind kind, std::string_view label, std::uint16_t patchAddress,
                         ReferenceUse use) {
    AddPendingReference(c, kind, label, patchAddress, Here(c), SpanOfView(c.reading, label), use);
}

// The caller notes the size of the symbol list before compiling the code and passes it as
// firstEntry, which spares a search through older entries. The range includes start and excludes
// end. An operand at 0x0205 in code starting at 0x0200 is returned with offset 5.
std::vector<MovedReference> ReferencesWithin(Compiler& c, std::size_t firstEntry, std::uint16_t start,
                                             std::uint16_t end, bool close) {
    std::vector<MovedReference> found;
    for (std::size_t i = firstEntry; i < c.symbols.size(); ++i) {
        Record* record = c.symbols.RecordAt(static_cast<int>(i));
        if (record == nullptr || !IsPendingReference(record->kind)) continue;
        const PendingReference& ref = record->As<PendingReference>();
        if (ref.patchAddress < start || ref.patchAddress >= end) continue;
        found.push_back({record->kind, ref.label, static_cast<std::uint16_t>(ref.patchAddress - start), record->where,
                         record->token, ref.use});
        // Closed only after its data is in the vector, since ref points into the record. ON passes
        // false, because its first copy is written back to the same address and the original
        // references still fit it.
        if (close) c.symbols.Close(static_cast<int>(i));
    }
    return found;
}

// Adds references only; the bytes of the copy are the caller's to emit. Offset 5 with a new start
// of 0x0230 waits at 0x0235.
void RepeatReferences(Compiler& c, const std::vector<MovedReference>& references, std::uint16_t newStart) {
    for (const MovedReference& ref : references)
        AddPendingReference(c, ref.kind, ref.label, static_cast<std::uint16_t>(newStart + ref.offset), ref.where,
                            ref.token, ref.use);
}

namespace {

// The label's own characters where it is one of the line's tokens (or a part
// of one, as in "#NAME"); otherwise the token at the index.
TokenSpan LabelSpan(const Compiler& c, std::string_view label, int index) {
    // A caller may already have moved the index past the label, as EmitRelativeBranch does, so the
    // token at the index is only the second choice.
    const TokenSpan own = SpanOfView(c.reading, label);
    return own.Known() ? own : SpanOfToken(c.reading, index);
}

}  // namespace

bool CheckLabelOrReport(Compiler& c, std::string_view label, std::string_view context, int& index) {
    // A warning about the name still counts as success; only a wrong form leads to the error.
    if (CheckLabelNameAndWarn(c, label)) return true;
    ReportErrorAt(c, LabelSpan(c, label, index), "ungueltiger Labelname '" + std::string(label) + "'", context, index);
    return false;
}

bool CheckNewLabelOrReport(Compiler& c, std::string_view label, std::string_view context, int& index) {
    if (!CheckLabelOrReport(c, label, context, index)) return false;
    if (c.symbols.IsNewLabel(label)) return true;
    ReportErrorAt(c, LabelSpan(c, label, index), "Label '" + std::string(label) + "' bereits vorhanden", context,
                  index);
    return false;
}

void EmitLabelAddress(Compiler& c, std::string_view label, ReferenceUse use) {
    // The use, the note for the operand and the reference are all recorded before EmitWord, while
    // the emission address is still that of the operand's first byte.
    NoteUse(c, label, NameClass::kLabel);
    if (c.notes) c.notes->NoteLabelOperand(c.output.image.emitAddress(), label);
    const std::uint16_t address = c.symbols.FindLabel(label);
    // Address 0 means "not found yet". A label that really lies at 0 takes the same path and is
    // filled in with 0 at the end. The word emitted below is then the placeholder, so the code has
    // its final length either way.
    if (address == 0) AddPendingReference(c, RecordKind::kAbsoluteReference, label, c.output.image.emitAddress(), use);
    EmitWord(c, address);
}

// Makes no check for duplicates; statements that take the name from the source test it first. ON
// ... GOSUB passes a name starting with "_", which HasNameForm rejects for source names, so the
// two cannot clash.
void DefineLabel(Compiler& c, std::string_view name) {
    SymbolEntry entry;
    entry.name = std::string(name);
    entry.kind = kind::kLabel;
    entry.value = c.output.image.emitAddress();
    entry.where = Here(c);
    AddEntry(c, std::move(entry));
}

std::string BranchDistanceText(std::string_view label, long distance) {
    return "Zu grosse Sprungdistanz zu Label '" + std::string(label) + "' (" + DecimalText(distance) + " Byte)";
}

bool EmitRelativeBranch(Compiler& c, std::optional<std::uint8_t> opcode, int& index, std::string_view context) {
    const std::string_view label = c.reading.tokens[index];
    if (!CheckLabelOrReport(c, label, context, index)) return false;
    ++index;
    NoteUse(c, label, NameClass::kLabel);
    const std::uint16_t target = c.symbols.FindLabel(label);
    if (opcode) EmitByte(c, *opcode);
    // Taken after the opcode, so it is the address of the displacement byte, which is also what
    // the resolution expects as patch address.
    const std::uint16_t here = c.output.image.emitAddress();
    if (target == 0) {
        AddPendingReference(c, RecordKind::kRelativeReference, label, here);
        EmitByte(c, 0);
        return true;
    }
    // A branch to its own opcode at 0x0200 has its displacement at 0x0201, so the distance is
    // 0x0200 - 0x0202 = -2, stored as 0xFE.
    const long distance = static_cast<long>(target) - (static_cast<long>(here) + 1);
    if (distance < -128 || distance > 127) {
        // The error does not change the result: true means that the label was read and the
        // instruction emitted, not that the branch reaches.
        ReportErrorAt(c, LabelSpan(c, label, index), BranchDistanceText(label, distance), context, index);
        EmitByte(c, target & 0xFF);  // the instruction keeps its length
    } else {
        EmitByte(c, static_cast<std::uint8_t>(distance & 0xFF));
    }
    return true;
}

}  // namespace velco
