#include "core/variable_access.h"

#include <array>
#include <optional>

#include "core/compiler_context.h"

namespace velco {
namespace {

struct AccessForm {
    std::optional<std::uint8_t> load;
    std::optional<std::uint8_t> store;
    bool hasOperand;
};

// Load and store opcodes by identifier kind; the operand is the index byte.
std::optional<AccessForm> FormOf(std::uint8_t k) {
    switch (k) {
    case kind::kBit: return AccessForm{0x15, 0x18, true};
    case kind::kByte: return AccessForm{0x16, 0x19, true};
    case kind::kWord: return AccessForm{0x17, 0x1A, true};
    case kind::kLong: return AccessForm{0x64, 0x65, true};
    case kind::kPort: return AccessForm{0x0A, 0x0D, true};
    case kind::kBytePort: return AccessForm{0x0B, 0x0E, true};
    case kind::kWordPort: return AccessForm{0x0C, 0x0F, false};
    case kind::kAd: return AccessForm{0x10, std::nullopt, true};
    case kind::kDa: return AccessForm{std::nullopt, 0x11, true};
    case kind::kIvar: return AccessForm{0x1C, 0x1D, true};
    case kind::kBytePointer:
    case kind::kWordPointer: return AccessForm{0x16, 0x19, true};  // the one-byte pointer itself
    default: return std::nullopt;
    }
}

}  // namespace

void EmitConstant(Compiler& c, std::uint16_t v) {
    if (c.dialect == 0) {
        EmitByte(c, 0x14);
        EmitWord(c, v);
        return;
    }
    if (v == 0) {
        EmitByte(c, 0x01);
    } else if (v == 65535) {
        EmitByte(c, 0x13);
    } else if (v == 1) {
        EmitByte(c, 0x27);
    } else if (v < 256 || c.dialect == 2) {
        EmitByte(c, 0x55);
        EmitByte(c, v & 0xFF);
    } else {
        EmitByte(c, 0x14);
        EmitWord(c, v);
    }
}

AccessResult EmitLoad(Compiler& c, const SymbolEntry& entry) {
    if (entry.kind == kind::kConstant) {
        EmitConstant(c, entry.value);
        return AccessResult::kDone;
    }
    const auto form = FormOf(entry.kind);
    if (!form) return AccessResult::kNoForm;
    if (!form->load) return AccessResult::kWrongWay;
    EmitByte(c, *form->load);
    if (form->hasOperand) EmitByte(c, entry.value & 0xFF);
    return AccessResult::kDone;
}

AccessResult EmitStore(Compiler& c, std::string_view name) {
    const SymbolEntry* entry = c.symbols.LookupIdentifier(name);
    if (entry == nullptr) return AccessResult::kNoForm;
    const auto form = FormOf(entry->kind);
    if (!form) return AccessResult::kNoForm;
    if (!form->store) return AccessResult::kWrongWay;
    EmitByte(c, *form->store);
    if (form->hasOperand) EmitByte(c, entry->value & 0xFF);
    return AccessResult::kDone;
}

std::string ByteOrWordExpectedText(std::string_view name) {
    return "BYTE- oder WORD-Variable statt '" + std::string(name) + "' erwartet";
}

std::string StoreFailureText(AccessResult result, std::string_view name) {
    if (result == AccessResult::kWrongWay) return "Analogeingang '" + std::string(name) + "' kann nicht beschrieben werden";
    return "nicht definierte Variable '" + std::string(name) + "'";
}

std::string ReadOfOutputText(std::string_view name) {
    return "Analogausgang '" + std::string(name) + "' kann nicht gelesen werden";
}

}  // namespace velco
