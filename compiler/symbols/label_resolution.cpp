// The walk over the list after the last line: pending references are filled
// in, then every structure still open is reported.
#include <string>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text/text_rules.h"
#include "core/text/texts.h"
#include "source/constants.h"
#include "symbols/labels.h"
#include "symbols/name_hints.h"

namespace velco {
namespace {

// Passes the list on as pointer and count; an empty list is allowed and arrives with count 0.
std::string AlternativesText(const std::vector<std::string>& names) {
    return text::Alternatives(names.data(), names.size());
}

// The hint after a target not found, at the name as it was written: what
// the name was likely meant to be, by the way the program used it.
void HintForMissingTarget(Compiler& c, const SourcePosition& line, const TokenSpan& token, const std::string& label,
                          ReferenceUse use) {
    // A label made up by the compiler, such as the end label of ON ... GOSUB, is not a token of
    // the line and has no known span, so there is no place to hang a hint on.
    if (!token.Known()) return;
    std::string hint;
    std::vector<std::string> offered;  // the names the hint offers instead
    switch (use) {
        case ReferenceUse::kEndOfSingleLineIf:
            hint = text::kEndIfOnSingleLineIf;
            break;
        case ReferenceUse::kValue:
            // In an expression the name may have been meant as a variable or as a label, so the
            // search is not limited to labels. The text is built even when no near name was found.
            offered = NearestDefinedNames(c.symbols, label);
            hint = text::NeitherVariableNorLabel(label, AlternativesText(offered));
            break;
        case ReferenceUse::kStatement:
            // A name standing alone may be a misspelt keyword. Only if no statement word is near
            // does the case fall through to the search for labels.
            if (const auto keyword = NearestStatementWord(label)) {
                hint = text::DidYouMean(*keyword);
                offered.emplace_back(*keyword);
                break;
            }
            [[fallthrough]];
        case ReferenceUse::kJump:
        case ReferenceUse::kCall: {
            offered = NearestDefinedNames(c.symbols, label, NameSought::kLabel);
            // Without a near label the hint stays empty and nothing is printed below; the error
            // line itself is already out.
            if (!offered.empty()) hint = text::DidYouMean(AlternativesText(offered));
            break;
        }
        case ReferenceUse::kOther:
        case ReferenceUse::kNoHint:
            break;
    }
    if (!hint.empty()) PrintHintAt(c, line, token, hint, offered);
}

// Fills in the reference of the open record at the index and closes it.
void ResolveReference(Compiler& c, int index) {
    const Record& record = c.symbols.RecordOf(index);
    // All that is needed later is copied before Close, since record is a reference into the list.
    // Closing comes before the lookup, so a reference whose label is missing is also done with
    // after its one message.
    const std::string label = record.As<PendingReference>().label;
    const std::uint16_t patch = record.As<PendingReference>().patchAddress;
    const SourcePosition line = record.where;
    const TokenSpan token = record.token;
    const RecordKind kind = record.kind;
    const ReferenceUse use = record.As<PendingReference>().use;
    c.symbols.Close(index);

    const int targetIndex = c.symbols.FindLabelIndex(label);
    // The search is by index, not by address, so a label that lies at address 0 is still told
    // apart from a missing one.
    if (targetIndex < 0) {
        if (c.features.jumpTargetWording)
            PrintCountedLineAt(c, line, token, "Sprungziel '" + label + "' nicht gefunden");
        else
            PrintCountedLineAt(c, line, token, "Label '" + label + "' nicht gefunden");
        // Nothing is patched on this path; the operand keeps its placeholder.
        HintForMissingTarget(c, line, token, label, use);
        return;
    }
    // The value of a label is the emission address at the moment it was defined.
    const std::uint16_t target = c.symbols.Symbol(targetIndex).value;
    switch (kind) {
        case RecordKind::kAbsoluteReference:
            c.output.image.PutWord(patch, target);
            break;
        case RecordKind::kSysReference: {
            // These operands need the address at which the code will lie, which is the label's
            // address plus UPROGBASE. With a base of 0x8000 and a label at 0x0120 the word becomes
            // 0x8120; the sum is cut to 16 bits. The constant is looked up for each reference, so
            // a missing definition is reported once per reference.
            const ConstantResult base = ConstantFromText(c.symbols, "UPROGBASE");
            if (!base.valid()) {
                PrintCountedLineAt(c, line, token,
                                   "Fuer '" + label + "' ist die Definition von UPROGBASE erforderlich");
                break;
            }
            c.output.image.PutWord(patch, static_cast<std::uint16_t>(target + base.value));
            break;
        }
        case RecordKind::kRelativeReference: {
            // The displacement counts from the byte after itself, hence the + 1. With the operand
            // at 0x0100, a label at 0x0110 gives 0x0F, and one at 0x00F0 gives -17, stored as
            // 0xEF. The subtraction is done in long so that a backward branch comes out negative
            // instead of wrapping at 16 bits. EmitRelativeBranch uses the same formula for labels
            // it already knows, and the two must agree.
            const long distance = static_cast<long>(target) - (static_cast<long>(patch) + 1);
            if (distance < -128 || distance > 127)
                PrintCountedLineAt(c, line, token, BranchDistanceText(label, distance));
            else
                c.output.image.Put(patch, static_cast<std::uint8_t>(distance & 0xFF));
            break;
        }
        default:
            break;
    }
}

// A structure still open at the end. INCLUDE return points are all closed
// by then: the file loop ends only when none is open.
void ReportOpenRecord(Compiler& c, const Record& record) {
    // Record kinds without a case, such as a reference, are passed over silently. The position in
    // the record is that of the opening statement, so the message points there and not at the end
    // of the source.
    switch (record.kind) {
        case RecordKind::kIf:
            PrintCountedLineAt(c, record.where, record.token, "IF ohne END IF");
            break;
        case RecordKind::kFor:
            PrintCountedLineAt(c, record.where, record.token, "FOR ohne NEXT");
            break;
        case RecordKind::kWhile:
            PrintCountedLineAt(c, record.where, record.token, "WHILE ohne WEND");
            break;
        case RecordKind::kRepeat:
            PrintCountedLineAt(c, record.where, record.token, "REPEAT ohne UNTIL");
            break;
        case RecordKind::kProcedure:
            PrintCountedLineAt(c, record.where, record.token,
                               "PROCEDURE oder FUNCTION '" + record.As<ProcedureRecord>().name + "' ohne RETURN");
            break;
        default:
            break;
    }
}

}  // namespace

// This must wait until the last line is compiled, because a label may be defined after its use.
// The first pass settles and closes the references, the second reports what is left, so messages
// about missing targets come before those about open structures.
void ResolveLabelReferences(Compiler& c) {
    for (std::size_t i = 0; i < c.symbols.size(); ++i) {
        const Record* record = c.symbols.RecordAt(static_cast<int>(i));
        if (record != nullptr && IsPendingReference(record->kind)) ResolveReference(c, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < c.symbols.size(); ++i) {
        const Record* record = c.symbols.RecordAt(static_cast<int>(i));
        if (record != nullptr) ReportOpenRecord(c, *record);
    }
}

}  // namespace velco
