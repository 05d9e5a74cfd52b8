#include "expressions/predefined_names.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/compiler_context.h"
#include "core/symbol_recording.h"

namespace velco {
namespace {

struct PredefinedName {
    std::string_view name;
    std::uint8_t kind;
    std::uint16_t index;
};

// The interpreter's system variables (kind 11, their number) and the named
// constants (kind 5, their value). They are appended before the first line
// is read and take the first 40 of the list's 5000 entries; a program that
// declares one of these names again is told it is defined already.
constexpr std::array<PredefinedName, 40> kPredefinedNames = {{
    {"YEAR", kind::kIvar, 0},        {"MONTH", kind::kIvar, 1},        {"DAY", kind::kIvar, 2},
    {"DOW", kind::kIvar, 3},         {"HOUR", kind::kIvar, 4},         {"MINUTE", kind::kIvar, 5},
    {"SECOND", kind::kIvar, 6},      {"TIMER", kind::kIvar, 7},        {"TICKS", kind::kIvar, 8},
    {"FREQ1", kind::kIvar, 9},       {"FREQ2", kind::kIvar, 10},       {"FILEFREE", kind::kIvar, 11},
    {"FILELEN", kind::kIvar, 12},    {"DBNZCTR", kind::kIvar, 13},     {"ERR", kind::kIvar, 14},
    {"FILEPOS", kind::kIvar, 15},    {"PCADR", kind::kIvar, 16},       {"ERRADR", kind::kIvar, 17},
    {"CSTKPTR", kind::kIvar, 18},    {"GSTKPTR", kind::kIvar, 19},     {"FREERAM1", kind::kIvar, 20},
    {"FREERAM2", kind::kIvar, 21},   {"FREERAM3", kind::kIvar, 22},    {"FREERAM4", kind::kIvar, 23},
    {"FREERAM5", kind::kIvar, 24},   {"FREQ", kind::kIvar, 9},         {"FREERAM", kind::kIvar, 20},
    {"ON", kind::kConstant, 65535},  {"OFF", kind::kConstant, 0},      {"R9600", kind::kConstant, 192},
    {"R4800", kind::kConstant, 201}, {"R2400", kind::kConstant, 210},  {"R1200", kind::kConstant, 219},
    {"R600", kind::kConstant, 228},  {"R300", kind::kConstant, 237},   {"R150", kind::kConstant, 246},
    {"R75", kind::kConstant, 255},   {"SYSADR", kind::kConstant, 257}, {"TRUE", kind::kConstant, 65535},
    {"FALSE", kind::kConstant, 0},
}};

// The BAUD codes, by the rate they stand for.
struct BaudRate {
    long long rate;
    std::string_view name;
};
constexpr std::array<BaudRate, 8> kBaudRates = {{
    {9600, "R9600"},
    {4800, "R4800"},
    {2400, "R2400"},
    {1200, "R1200"},
    {600, "R600"},
    {300, "R300"},
    {150, "R150"},
    {75, "R75"},
}};

}  // namespace

std::optional<std::string_view> BaudRateName(long long number) {
    for (const BaudRate& b : kBaudRates)
        if (b.rate == number) return b.name;
    for (const BaudRate& b : kBaudRates)
        for (const PredefinedName& p : kPredefinedNames)
            if (p.name == b.name && p.index == number) return b.name;
    return std::nullopt;
}

void AddPredefinedNames(Compiler& c) {
    for (const PredefinedName& p : kPredefinedNames) {
        SymbolEntry entry;
        entry.name = std::string(p.name);
        entry.kind = p.kind;
        entry.value = p.index;
        AddEntry(c, std::move(entry));
    }
}

}  // namespace velco
