#include "code_analysis.h"

#include <algorithm>

#include "ascii_text.h"
#include "hex_text.h"

namespace korv {
namespace {

// Runs of at least this many printable characters are shown as text.
constexpr int kShortestText = 4;
// A text item holds at most this many characters.
constexpr int kLongestText = 16;

// Text runs leave out the double quote, which ends a text in both forms,
// and the backslash, which the assembler reads as an escape.
bool Printable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\'; }

std::string AutomaticName(std::string_view prefix, std::uint16_t address) {
    return std::string(prefix) + ascii::Uppered(LowerHex(address, 4));
}

}  // namespace

const std::vector<VectorName>& VectorNames() {
    // From the highest address down: reset first, so that its name wins at a
    // target that several vectors share. The vectors below irq belong to the
    // chip's modules, which differ from one 68HC08 to the next.
    static const std::vector<VectorName> kVectors = [] {
        std::vector<VectorName> vectors = {{0xFFFE, "reset"}, {0xFFFC, "swi"}, {0xFFFA, "irq"}};
        for (std::uint32_t a = 0xFFF8; a >= 0xFFDC; a -= 2)
            vectors.push_back({static_cast<std::uint16_t>(a), AutomaticName("vector_", static_cast<std::uint16_t>(a))});
        return vectors;
    }();
    return kVectors;
}

CodeAnalysis::CodeAnalysis(const AnalysisInput& input)
    : memory_(*input.memory), roles_(MemoryImage::kSize, ByteRole::Unloaded), lengths_(MemoryImage::kSize, 0) {
    for (const Region& region : input.regions)
        for (std::uint32_t a = region.first; a <= region.last; ++a) {
            loaded_[a] = true;
            roles_[a] = ByteRole::Byte;
        }

    // Declared data is never decoded; its words and tables are laid out
    // first, so that the flow cannot run into them.
    std::vector<std::uint16_t> tableEntries;
    if (input.info != nullptr) {
        for (const InfoRange& range : input.info->ranges) {
            if (range.kind == InfoRange::Kind::Code) continue;
            for (std::uint32_t a = range.first; a <= range.last; ++a) {
                declaredData_[a] = loaded_[a];
                declaredBytes_[a] = loaded_[a] && range.kind == InfoRange::Kind::Bytes;
                declaredText_[a] = loaded_[a] && range.kind == InfoRange::Kind::Text;
            }
            if (range.kind != InfoRange::Kind::Words && range.kind != InfoRange::Kind::JumpTable) continue;
            for (std::uint32_t a = range.first; a + 1 <= range.last; a += 2) {
                if (!loaded_[a] || !loaded_[a + 1]) continue;
                roles_[a] = ByteRole::Word;
                roles_[a + 1] = ByteRole::Inside;
                lengths_[a] = 2;
                if (range.kind == InfoRange::Kind::JumpTable) {
                    const auto target = memory_.WordAt(a);
                    AddReference(static_cast<std::uint16_t>(a), target, false);
                    tableEntries.push_back(target);
                }
            }
        }
    }

    // The vectors, from reset down. All of their words are laid out before
    // the flow from any of them, so that code reached from one vector cannot
    // run into the word of another.
    for (const VectorName& vector : VectorNames()) {
        const std::uint16_t at = vector.address;
        if (!loaded_[at] || !loaded_[at + 1u] || declaredData_[at]) continue;
        roles_[at] = ByteRole::Word;
        roles_[at + 1u] = ByteRole::Inside;
        lengths_[at] = 2;
    }
    for (const VectorName& vector : VectorNames()) {
        const std::uint16_t at = vector.address;
        if (roles_[at] != ByteRole::Word || declaredData_[at]) continue;
        const auto target = memory_.WordAt(at);
        if (!loaded_[target]) continue;
        AddReference(at, target, false);
        vectorTargets_.emplace_back(target, std::string(vector.name));
        Follow(target);
    }
    for (std::uint16_t entry : input.entries) {
        jumpTargets_.push_back(entry);
        Follow(entry);
    }
    if (input.info != nullptr) {
        for (std::uint16_t entry : input.info->entries) {
            jumpTargets_.push_back(entry);
            Follow(entry);
        }
        for (const InfoRange& range : input.info->ranges) {
            if (range.kind != InfoRange::Kind::Code) continue;
            jumpTargets_.push_back(range.first);
            for (std::uint32_t a = range.first; a <= range.last; ++a)
                if (roles_[a] == ByteRole::Byte) Follow(static_cast<std::uint16_t>(a));
        }
    }
    for (std::uint16_t entry : tableEntries) Follow(entry);
    // Symbols that name loaded bytes are taken for code last: a name may
    // also stand for a table, which the flow from everything else does not
    // run into.
    if (input.symbols != nullptr)
        input.symbols->ForEach([&](std::uint16_t address, const std::string&) {
            if (loaded_[address] && !declaredData_[address]) Follow(address);
        });
    if (!std::any_of(lengths_.begin(), lengths_.end(), [](std::uint8_t l) { return l != 0; }) && !input.regions.empty())
        Follow(input.regions.front().first);  // nothing says where code is: from the first byte

    ClassifyData();
    std::sort(references_.begin(), references_.end(), [](const CrossReference& a, const CrossReference& b) {
        return a.to != b.to ? a.to < b.to : a.from < b.from;
    });
    GiveNames(input);
}

void CodeAnalysis::AddReference(std::uint16_t from, std::uint16_t to, bool call) {
    references_.push_back({from, to, call});
    referenced_[to] = true;
    (call ? callTargets_ : jumpTargets_).push_back(to);
}

void CodeAnalysis::Follow(std::uint16_t entry) {
    std::vector<std::uint16_t> pending = {entry};
    const auto read = [this](std::uint16_t address) { return memory_.At(address); };
    while (!pending.empty()) {
        std::uint32_t at = pending.back();
        pending.pop_back();
        for (;;) {
            if (at >= MemoryImage::kSize || roles_[at] != ByteRole::Byte || declaredData_[at]) break;
            const Instruction& instruction = InstructionAt(memory_.At(at), memory_.At(at + 1));
            if (!instruction.Defined()) break;
            const std::uint32_t next = at + instruction.length;
            // Every byte loaded and not yet taken, and none past $ffff.
            if (next > MemoryImage::kSize) break;
            bool free = true;
            for (std::uint32_t b = at; b < next && free; ++b) free = roles_[b] == ByteRole::Byte && !declaredData_[b];
            if (!free) break;
            roles_[at] = ByteRole::Instruction;
            for (std::uint32_t b = at + 1; b < next; ++b) roles_[b] = ByteRole::Inside;
            lengths_[at] = instruction.length;
            const auto address = static_cast<std::uint16_t>(at);
            const std::optional<std::uint16_t> target = StaticTarget(instruction, address, read);
            bool goesOn = true;
            // The table gives every branch, jump and call its target; one
            // without would only end its own way there.
            const auto toTarget = [&](bool call) {
                if (!target) return;
                AddReference(address, *target, call);
                pending.push_back(*target);
            };
            switch (instruction.flow) {
                case Flow::ConditionalBranch:
                    toTarget(false);
                    break;
                case Flow::Jump:
                    toTarget(false);
                    goesOn = false;
                    break;
                case Flow::Call:
                    toTarget(true);
                    break;
                case Flow::IndexedJump:
                case Flow::Return:
                case Flow::ReturnFromInterrupt:
                case Flow::Undefined:
                    goesOn = false;
                    break;
                case Flow::FallThrough:
                case Flow::IndexedCall:
                case Flow::Stop:               // an interrupt wakes the CPU, and its RTI returns here
                case Flow::SoftwareInterrupt:  // its vector is followed as a vector
                    break;
            }
            if (!goesOn) break;
            at = next;
        }
    }
}

void CodeAnalysis::ClassifyData() {
    for (std::uint32_t a = 0; a < MemoryImage::kSize;) {
        if (roles_[a] != ByteRole::Byte) {
            ++a;
            continue;
        }
        // Declared bytes stay bytes; declared text shows every printable run
        // as text, however short.
        const bool text = declaredText_[a];
        std::uint32_t end = a;
        if (!declaredBytes_[a])
            while (end < MemoryImage::kSize && roles_[end] == ByteRole::Byte && declaredText_[end] == text &&
                   !declaredBytes_[end] && Printable(memory_.At(end)))
                ++end;
        if (end > a && (text || end - a >= static_cast<std::uint32_t>(kShortestText))) {
            for (std::uint32_t b = a; b < end; b += kLongestText) {
                const std::uint32_t length = std::min<std::uint32_t>(kLongestText, end - b);
                roles_[b] = ByteRole::Text;
                lengths_[b] = static_cast<std::uint8_t>(length);
                for (std::uint32_t c = b + 1; c < b + length; ++c) roles_[c] = ByteRole::Inside;
            }
            a = end;
            continue;
        }
        lengths_[a] = 1;
        ++a;
    }
}

void CodeAnalysis::GiveNames(const AnalysisInput& input) {
    if (input.info != nullptr) {
        for (const InfoLabel& label : input.info->labels) names_.Add({label.name, label.address});
        comments_.reserve(input.info->comments.size());
        for (const InfoLabel& comment : input.info->comments) {
            comments_.emplace_back(comment.address, comment.name);
            commented_[comment.address] = true;
        }
        std::stable_sort(comments_.begin(), comments_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    if (input.symbols != nullptr)
        input.symbols->ForEach([&](std::uint16_t address, const std::string& name) { names_.Add({name, address}); });
    for (const auto& [address, name] : vectorTargets_) names_.Add({name, address});
    std::sort(callTargets_.begin(), callTargets_.end());
    callTargets_.erase(std::unique(callTargets_.begin(), callTargets_.end()), callTargets_.end());
    for (std::uint16_t address : callTargets_) names_.Add({AutomaticName("sub_", address), address});
    std::sort(jumpTargets_.begin(), jumpTargets_.end());
    jumpTargets_.erase(std::unique(jumpTargets_.begin(), jumpTargets_.end()), jumpTargets_.end());
    for (std::uint16_t address : jumpTargets_) names_.Add({AutomaticName("L_", address), address});
}

const std::string* CodeAnalysis::NameAt(std::uint16_t address) const { return names_.NameAt(address); }

std::span<const CrossReference> CodeAnalysis::ReferencesTo(std::uint16_t address) const {
    if (!referenced_[address]) return {};
    const auto first = std::lower_bound(references_.begin(), references_.end(), address,
                                        [](const CrossReference& r, std::uint16_t to) { return r.to < to; });
    auto last = first;
    while (last != references_.end() && last->to == address) ++last;
    return {first, last};
}

const std::string* CodeAnalysis::CommentAt(std::uint16_t address) const {
    if (!commented_[address]) return nullptr;
    const auto found = std::lower_bound(comments_.begin(), comments_.end(), address,
                                        [](const auto& c, std::uint16_t a) { return c.first < a; });
    return found != comments_.end() && found->first == address ? &found->second : nullptr;
}

}  // namespace korv
