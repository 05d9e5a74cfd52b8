// The walk over the list after the last line: pending references are filled
// in, then every structure still open is reported.
#include <string>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text_rules.h"
#include "source/constants.h"
#include "symbols/labels.h"

namespace velco {
namespace {

// Fills in the reference of the open record at the index and closes it.
void ResolveReference(Compiler& c, int index) {
    const Record& record = c.symbols.RecordOf(index);
    const std::string label = record.As<PendingReference>().label;
    const std::uint16_t patch = record.As<PendingReference>().patchAddress;
    const SourcePosition line = record.line;
    const RecordKind kind = record.kind;
    c.symbols.Close(index);

    const int targetIndex = c.symbols.FindLabelIndex(label);
    if (targetIndex < 0) {
        if (c.features.jumpTargetWording)
            PrintCountedLineAt(c, line, "Sprungziel '" + label + "' nicht gefunden");
        else
            PrintCountedLineAt(c, line, "Label '" + label + "' nicht gefunden");
        return;
    }
    const std::uint16_t target = c.symbols.Symbol(targetIndex).value;
    switch (kind) {
    case RecordKind::kAbsoluteReference:
        c.image.PutWord(patch, target);
        break;
    case RecordKind::kSysReference: {
        const ConstantResult base = ConstantFromText(c.symbols, "UPROGBASE");
        if (!base.valid()) {
            PrintCountedLineAt(c, line, "Fuer '" + label + "' ist die Definition von UPROGBASE erforderlich");
            break;
        }
        c.image.PutWord(patch, static_cast<std::uint16_t>(target + base.value));
        break;
    }
    case RecordKind::kRelativeReference: {
        const long distance = static_cast<long>(target) - (static_cast<long>(patch) + 1);
        if (distance < -128 || distance > 127)
            PrintCountedLineAt(c, line, BranchDistanceText(label, distance));
        else
            c.image.Put(patch, static_cast<std::uint8_t>(distance & 0xFF));
        break;
    }
    default:
        break;
    }
}

// A structure still open at the end. INCLUDE return points are all closed
// by then: the file loop ends only when none is open.
void ReportOpenRecord(Compiler& c, const Record& record) {
    switch (record.kind) {
    case RecordKind::kIf: PrintCountedLineAt(c, record.line, "IF ohne END IF"); break;
    case RecordKind::kFor: PrintCountedLineAt(c, record.line, "FOR ohne NEXT"); break;
    case RecordKind::kWhile: PrintCountedLineAt(c, record.line, "WHILE ohne WEND"); break;
    case RecordKind::kRepeat: PrintCountedLineAt(c, record.line, "REPEAT ohne UNTIL"); break;
    case RecordKind::kProcedure:
        PrintCountedLineAt(c, record.line,
                           "PROCEDURE oder FUNCTION '" + record.As<ProcedureRecord>().name + "' ohne RETURN");
        break;
    default: break;
    }
}

}  // namespace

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
