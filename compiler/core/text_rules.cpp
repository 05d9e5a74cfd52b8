#include "core/text_rules.h"

namespace velco {

char UpperCaseChar(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    switch (static_cast<unsigned char>(c)) {
    case 0x84: return '\x8E';
    case 0x94: return '\x99';
    case 0x81: return '\x9A';
    case 0x82: return '\x90';
    case 0xA4: return '\xA5';
    case 0x86: return '\x8F';
    case 0x87: return '\x80';
    default: return c;
    }
}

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
