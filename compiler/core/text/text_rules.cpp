#include "core/text/text_rules.h"

namespace velco {

std::string UpperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperCaseChar(c);
    return out;
}

std::string_view StripQuotes(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return text;
}

std::string DecimalText(long long n) { return std::to_string(n); }

}  // namespace velco
