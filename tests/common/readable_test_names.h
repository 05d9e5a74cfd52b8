// Names for the cases of parametrised suites, made from the case's own text
// (a source line, an expression), so that every build gives the same names
// and `ctest -R` can pick a case: letters and digits stay, a blank becomes
// "_", and every other character a short word ("A <= B" is "A_LtEq_B").
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace veltrix::testing {

inline std::string ReadableTestName(std::string_view text) {
    static constexpr struct {
        char c;
        const char* word;
    } kWords[] = {
        {' ', "_"},     {'\n', "_Nl_"}, {'\t', "_Tab_"}, {'=', "Eq"},    {'<', "Lt"},   {'>', "Gt"},
        {'+', "Plus"},  {'-', "Minus"}, {'*', "Times"},  {'/', "Slash"}, {'\\', "Bsl"}, {'(', "Open"},
        {')', "Close"}, {'[', "Lsq"},   {']', "Rsq"},    {',', "Comma"}, {';', "Semi"}, {':', "Colon"},
        {'"', "Q"},     {'\'', "Apos"}, {'@', "At"},     {'^', "Caret"}, {'#', "Hash"}, {'$', "Dollar"},
        {'&', "Amp"},   {'!', "Bang"},  {'?', "Ask"},    {'.', "Dot"},   {'%', "Pct"},  {'_', "Us"},
    };
    std::string name;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            name += c;
            continue;
        }
        const char* word = nullptr;
        for (const auto& w : kWords)
            if (w.c == c) word = w.word;
        if (word != nullptr) {
            name += word;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "X%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            name += hex;
        }
    }
    if (name.empty()) return "Empty";
    // Long texts are cut; a hash of the whole text keeps the names apart.
    constexpr std::size_t kMaxLength = 64;
    if (name.size() > kMaxLength) {
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        char tail[16];
        std::snprintf(tail, sizeof tail, "_%08X", static_cast<unsigned>(hash));
        name = name.substr(0, kMaxLength) + tail;
    }
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases that have a
// CaseText(case) beside their type.
struct NameByCaseText {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return ReadableTestName(CaseText(info.param));
    }
};

}  // namespace veltrix::testing
