// OPTION: the firmware variant the byte code is made for.
//
#include <array>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "statements/handlers.h"

namespace velco {
namespace {

// Maps the word after OPTION to a dialect through a table searched from the top, where the first
// match wins. The result goes into c.dialect, which the emitting code reads as it runs, so the
// choice governs the statements compiled after it.
struct OptionValue {
    std::string_view text;
    bool prefix;  // the value only has to begin with the text
    Dialect dialect;
};

constexpr std::array<OptionValue, 9> kOptionValues = {{
    {"CCBAS", true, Dialect::kClassic},
    {"CLASSIC", false, Dialect::kClassic},
    {"VELCO", true, Dialect::kStandard},
    {"FENRA", false, Dialect::kStandard},
    {"GORSE", false, Dialect::kStandard},
    {"HULMA", false, Dialect::kShortPush},
    {"JOTTA", false, Dialect::kShortPush},
    {"KV", false, Dialect::kShortPush},
    {"KIRVA", false, Dialect::kShortPush},
}};

}  // namespace

// OPTION variant
After CompileOption(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const std::string_view value = c.reading.tokens[index];
    for (const OptionValue& option : kOptionValues) {
        // Without the feature this entry is passed over, and the word ends in the same error as an
        // unknown one.
        if (option.text == "KIRVA" && !c.features.kirvaOption) continue;
        // VELCO2 is accepted through its prefix, but KV2 is not, as KV must match in full.
        const bool matches = option.prefix ? value.starts_with(option.text) : value == option.text;
        if (!matches) continue;
        c.dialect = option.dialect;
        ++index;
        return After::kEndCheck;
    }
    ReportError(c, "ungueltige Option '" + std::string(value) + "'", "OPTION", index);
    return After::kEndCheck;
}

}  // namespace velco
