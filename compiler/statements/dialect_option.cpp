// OPTION: the firmware variant the byte code is made for.
//
// Level 0 is the board's classic interpreter, 1 the compiler's own dialect
// (the default), 2 the variants with the short constant push for all values.
// Only constant pushes, the PRINT line end and REMOVETOS depend on it.
#include <array>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "statements/handlers.h"

namespace velco {
namespace {

struct OptionValue {
    std::string_view text;
    bool prefix;  // the value only has to begin with the text
    int dialect;
};

constexpr std::array<OptionValue, 9> kOptionValues = {{
    {"CCBAS", true, 0},
    {"CLASSIC", false, 0},
    {"VELCO", true, 1},
    {"FENRA", false, 1},
    {"GORSE", false, 1},
    {"HULMA", false, 2},
    {"JOTTA", false, 2},
    {"KV", false, 2},
    {"KIRVA", false, 2},
}};

}  // namespace

// OPTION variant
After CompileOption(Compiler& c, int& index, StatementFrame&, const std::string&) {
    const std::string& value = c.tokens[index];
    for (const OptionValue& option : kOptionValues) {
        if (option.text == "KIRVA" && c.features.reduced) continue;
        const bool matches = option.prefix ? value.starts_with(option.text) : value == option.text;
        if (!matches) continue;
        c.dialect = option.dialect;
        ++index;
        return After::kEndCheck;
    }
    ReportError(c, "ungueltige Option '" + value + "'", "OPTION", index);
    return After::kEndCheck;
}

}  // namespace velco
