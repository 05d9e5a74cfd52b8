#include "core/variable_access.h"

#include <array>
#include <optional>

#include "core/code/byte_code.h"
#include "core/compiler_context.h"
#include "core/emission.h"
#include "core/symbol_recording.h"

namespace velco {
namespace {

struct AccessForm {
    std::optional<Op> load;
    std::optional<Op> store;
    bool hasOperand;
};

// Load and store opcodes by identifier kind; the operand is the index byte.
// Every load and store of a variable passes here: a table by kind.
constexpr std::array<std::optional<AccessForm>, 256> BuildForms() {
    std::array<std::optional<AccessForm>, 256> forms{};
    forms[kind::kBit] = AccessForm{Op::kLoadBit, Op::kStoreBit, true};
    forms[kind::kByte] = AccessForm{Op::kLoadByte, Op::kStoreByte, true};
    forms[kind::kWord] = AccessForm{Op::kLoadWord, Op::kStoreWord, true};
    forms[kind::kLong] = AccessForm{Op::kLoadLong, Op::kStoreLong, true};
    forms[kind::kPort] = AccessForm{Op::kLoadPort, Op::kStorePort, true};
    forms[kind::kBytePort] = AccessForm{Op::kLoadBytePort, Op::kStoreBytePort, true};
    forms[kind::kWordPort] = AccessForm{Op::kLoadWordPort, Op::kStoreWordPort, false};
    forms[kind::kAd] = AccessForm{Op::kLoadAnalogue, std::nullopt, true};
    forms[kind::kDa] = AccessForm{std::nullopt, Op::kStoreAnalogue, true};
    forms[kind::kIvar] = AccessForm{Op::kLoadSystem, Op::kStoreSystem, true};
    // A pointer's own access is that of its one byte.
    forms[kind::kBytePointer] = AccessForm{Op::kLoadByte, Op::kStoreByte, true};
    forms[kind::kWordPointer] = AccessForm{Op::kLoadByte, Op::kStoreByte, true};
    return forms;
}
constexpr auto kForms = BuildForms();

const std::optional<AccessForm>& FormOf(std::uint8_t k) { return kForms[k]; }

}  // namespace

void EmitConstant(Compiler& c, std::uint16_t v) {
    if (c.dialect == Dialect::kClassic) {
        EmitOp(c, Op::kPushWord);
        EmitWord(c, v);
        return;
    }
    if (v == 0) {
        EmitOp(c, Op::kPushZero);
    } else if (v == 65535) {
        EmitOp(c, Op::kPushTrue);
    } else if (v == 1) {
        EmitOp(c, Op::kPushOne);
    } else if (v < 256 || c.dialect == Dialect::kShortPush) {
        EmitOp(c, Op::kPushByte);
        EmitByte(c, v & 0xFF);
    } else {
        EmitOp(c, Op::kPushWord);
        EmitWord(c, v);
    }
}

AccessResult EmitLoad(Compiler& c, const SymbolEntry& entry) {
    if (entry.kind == kind::kConstant) {
        EmitConstant(c, entry.value);
        return AccessResult::kDone;
    }
    const auto& form = FormOf(entry.kind);
    if (!form) return AccessResult::kNoForm;
    if (!form->load) return AccessResult::kWrongWay;
    EmitOp(c, *form->load);
    if (form->hasOperand) EmitByte(c, entry.value & 0xFF);
    return AccessResult::kDone;
}

AccessResult EmitStore(Compiler& c, std::string_view name) {
    const SymbolEntry* entry = c.symbols.LookupIdentifier(name);
    if (entry == nullptr) return AccessResult::kNoForm;
    NoteUse(c, name, *entry);
    const auto& form = FormOf(entry->kind);
    if (!form) return AccessResult::kNoForm;
    if (!form->store) return AccessResult::kWrongWay;
    EmitOp(c, *form->store);
    if (form->hasOperand) EmitByte(c, entry->value & 0xFF);
    return AccessResult::kDone;
}

std::string ByteOrWordExpectedText(std::string_view name) {
    return "BYTE- oder WORD-Variable statt '" + std::string(name) + "' erwartet";
}

std::string StoreFailureText(AccessResult result, std::string_view name) {
    if (result == AccessResult::kWrongWay)
        return "Analogeingang '" + std::string(name) + "' kann nicht beschrieben werden";
    return "nicht definierte Variable '" + std::string(name) + "'";
}

std::string ReadOfOutputText(std::string_view name) {
    return "Analogausgang '" + std::string(name) + "' kann nicht gelesen werden";
}

}  // namespace velco
