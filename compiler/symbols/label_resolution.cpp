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

void ResolveReference(Compiler& c, int index) {
    SymbolEntry& ref = c.symbols[static_cast<std::size_t>(index)];
    const char tag = ref.Tag();
    const std::string label = ref.name.substr(1);
    const std::uint16_t patch = ref.value;
    const SourcePosition line = ref.line;
    c.symbols.Retire(index);

    const int targetIndex = c.symbols.FindLabelIndex(label);
    if (targetIndex < 0) {
        if (c.features.reduced)
            PrintCountedLineAt(c, line, "Label '" + label + "' nicht gefunden");
        else
            PrintCountedLineAt(c, line, "Sprungziel '" + label + "' nicht gefunden");
        return;
    }
    const std::uint16_t target = c.symbols[static_cast<std::size_t>(targetIndex)].value;
    switch (tag) {
    case reference_tag::kAbsolute:
        c.image.PutWord(patch, target);
        break;
    case reference_tag::kSys: {
        const ConstantResult base = ConstantFromText(c.symbols, "UPROGBASE");
        if (!base.valid()) {
            PrintCountedLineAt(c, line, "Fuer '" + label + "' ist die Definition von UPROGBASE erforderlich");
            break;
        }
        c.image.PutWord(patch, static_cast<std::uint16_t>(target + base.value));
        break;
    }
    case reference_tag::kRelative: {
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

void ReportOpenEntry(Compiler& c, const SymbolEntry& entry) {
    const std::string rest = entry.name.substr(1);
    switch (entry.Tag()) {
    case 'i': PrintCountedLineAt(c, entry.line, "IF ohne END IF"); break;
    case 'f': PrintCountedLineAt(c, entry.line, "FOR ohne NEXT"); break;
    case 'w': PrintCountedLineAt(c, entry.line, "WHILE ohne WEND"); break;
    case 'r': PrintCountedLineAt(c, entry.line, "REPEAT ohne UNTIL"); break;
    case 'p': PrintCountedLineAt(c, entry.line, "PROCEDURE oder FUNCTION '" + rest + "' ohne RETURN"); break;
    default:
        PrintCountedLineAt(c, entry.line, "Unbekannter aktiver Listeneintrag '" + entry.name + "' mit Wert '" +
                                              DecimalText(entry.value) + "'.");
        break;
    }
}

}  // namespace

void ResolveLabelReferences(Compiler& c) {
    for (std::size_t i = 0; i < c.symbols.size(); ++i)
        if (IsPendingReferenceTag(c.symbols[i].Tag())) ResolveReference(c, static_cast<int>(i));

    // An active bookkeeping entry is one whose tag letter was never blanked.
    for (std::size_t i = 0; i < c.symbols.size(); ++i) {
        const char tag = c.symbols[i].Tag();
        if (tag >= 'a' && tag <= 'z') ReportOpenEntry(c, c.symbols[i]);
    }
}

}  // namespace velco
