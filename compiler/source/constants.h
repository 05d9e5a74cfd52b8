// The one constant syntax of the language: decimal, $hex, &H hex, &B binary,
// one- or two-character literals and named constants; values are 16-bit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velco {

struct Compiler;
class SymbolList;

enum class ConstantStatus {
    kNotConstant,
    kValid,
    kTooLarge,  // a numeric text beyond the signed 32-bit range
};

struct ConstantResult {
    ConstantStatus status = ConstantStatus::kNotConstant;
    std::uint16_t value = 0;
    // The value as written, before it is reduced to 16 bits (-1 stays -1,
    // 70000 stays 70000); the value itself for names and characters.
    long long written = 0;
    bool valid() const { return status == ConstantStatus::kValid; }
};

// Judges a text; named constants are looked up in the symbol list.
ConstantResult ConstantFromText(const SymbolList& symbols, std::string_view text);

// Reads a constant at the token index, accepting a separate leading "-"
// token. On success the index is past the constant. A numeric text too large
// for the 32-bit conversion is returned as kTooLarge with the index unchanged.
ConstantResult ReadConstant(const Compiler& c, int& index);

// ReadConstant for the places outside expressions and files: a text too large
// for the conversion ends the run through the unexpected-failure path. With
// -W a constant beyond 16 bits is warned about, unless the caller warns
// about the room it stores the value in itself.
bool ParseConstant(Compiler& c, int& index, std::uint16_t& value, bool warnBeyond16Bits = true);

// True when the value as written needs more than 16 bits (beyond -32768 to
// 65535).
constexpr bool IsBeyond16Bits(long long written) { return written < -32768 || written > 65535; }

// The constant written from `first` up to `end`, its tokens run together as
// the warnings quote it ("-5").
std::string WrittenText(const Compiler& c, int first, int end);

// -W: the warning for the constant written from `first` up to `end` that
// needs more than 16 bits.
void WarnIfBeyond16Bits(Compiler& c, int first, int end, long long written, std::uint16_t value);

}  // namespace velco
