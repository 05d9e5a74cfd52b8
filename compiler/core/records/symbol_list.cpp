/*
 * Keeps names and records in one numbered list, whose entries point into separate stores for the
 * two. Appending a name also enters it in the identifier or label hash table if it is the first of
 * its name, and lookups go through those tables. Appending a record puts its index on the stack of
 * its kind. Closing only marks the entry and frees the room, so indexes stay valid as positions,
 * and the stacks drop closed records later, when they are searched.
 */
#include "core/records/symbol_list.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/text/string_hash.h"
#include "core/text/text_rules.h"

namespace velco {

int SymbolList::Append(SymbolEntry entry) {
    const int index = static_cast<int>(entries_.size());
    const bool identifier = entry.IsIdentifier();
    entries_.push_back({static_cast<std::uint32_t>(names_.size()), 0, 0});
    names_.push_back(std::move(entry));
    AddFirst(identifier ? firstIdentifier_ : firstLabel_, index);
    return index;
}

const SymbolEntry& SymbolList::Symbol(int index) const {
    if (entries_.at(Slot(index)).isRecord) throw std::logic_error("the entry is a record, not a name");
    return NameAt(index);
}

Record& SymbolList::RecordOf(int index) {
    Record* record = RecordAt(index);
    if (record == nullptr) throw std::logic_error("the entry is no open record");
    return *record;
}

const SymbolList::NameSlot* SymbolList::FindFirst(const FirstOfName& table, std::string_view name) const {
    return FindFirst(table, name, NameHash(name));
}

const SymbolList::NameSlot* SymbolList::FindFirst(const FirstOfName& table, std::string_view name,
                                                  std::uint32_t hash) const {
    if (table.slots.empty()) return nullptr;
    const std::size_t mask = table.slots.size() - 1;
    // Ends at an empty slot at the latest, which exists because AddFirst keeps at least half the
    // table free. With 64 slots the mask is 63, so a probe from slot 63 goes on at 0.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const NameSlot& slot = table.slots[at];
        if (slot.index < 0) return nullptr;
        if (slot.hash == hash && SameWord(names_[slot.name].name, name)) return &slot;
    }
}

namespace {
constexpr std::size_t kFirstTableSize = 64;  // a power of two
}  // namespace

void SymbolList::PlaceSlot(std::vector<NameSlot>& slots, NameSlot slot) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = slot.hash & mask;
    while (slots[at].index >= 0) at = (at + 1) & mask;
    slots[at] = slot;
}

void SymbolList::AddFirst(FirstOfName& table, int index) {
    const std::string& name = NameAt(index).name;
    const std::uint32_t hash = NameHash(name);
    // A later entry of the same name stays in the list but never replaces the first here.
    if (FindFirst(table, name, hash) != nullptr) return;
    // At most half the slots are used, so that probes stay short.
    if (2 * (table.used + 1) > table.slots.size()) {
        // The first name makes 64 slots; the 33rd distinct one (2 * 33 > 64) doubles them to 128.
        // Every slot is placed anew, as the mask has changed.
        std::vector<NameSlot> grown(table.slots.empty() ? kFirstTableSize : 2 * table.slots.size());
        for (const NameSlot& slot : table.slots)
            if (slot.index >= 0) PlaceSlot(grown, slot);
        table.slots = std::move(grown);
    }
    PlaceSlot(table.slots, {hash, index, entries_[Slot(index)].slot});
    ++table.used;
}

int SymbolList::Append(Record&& record) {
    const int index = static_cast<int>(entries_.size());
    Stack(record.kind).push_back(index);
    std::uint32_t slot;
    if (freeRecords_.empty()) {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.push_back(std::move(record));
    } else {
        // The closed record that was here goes now: a new one in its place
        // costs less than assigning over it.
        slot = freeRecords_.back();
        freeRecords_.pop_back();
        std::destroy_at(&records_[slot]);
        std::construct_at(&records_[slot], std::move(record));
    }
    entries_.push_back({slot, 1, 0});
    return index;
}

void SymbolList::Close(int index) {
    // Throws before anything changes; closing twice would free the same room twice, and two
    // records would then share it.
    RecordOf(index);  // only an open record closes
    Entry& entry = entries_[Slot(index)];
    // The mark belongs to the entry, so the old index stays closed even after a new record takes
    // the room.
    entry.closed = 1;
    freeRecords_.push_back(entry.slot);
}

bool SymbolList::IsNewIdentifier(std::string_view name) const { return LookupIdentifier(name) == nullptr; }

bool SymbolList::IsNewLabel(std::string_view name) const { return FindLabelIndex(name) < 0; }

const SymbolEntry* SymbolList::LookupIdentifier(std::string_view name) const {
    const NameSlot* slot = FindFirst(firstIdentifier_, name);
    return slot == nullptr ? nullptr : &names_[slot->name];
}

int SymbolList::FindLabelIndex(std::string_view name) const {
    const NameSlot* slot = FindFirst(firstLabel_, name);
    return slot == nullptr ? -1 : slot->index;
}

std::uint16_t SymbolList::FindLabel(std::string_view name) const {
    const NameSlot* slot = FindFirst(firstLabel_, name);
    // A label at address 0 gives the same answer as none; FindLabelIndex tells them apart.
    return slot == nullptr ? 0 : names_[slot->name].value;
}

// Stops at the newest open record, so closed ones below it stay and NewestOpen must skip them.
void SymbolList::PruneBack(std::vector<int>& stack) {
    while (!stack.empty() && !IsOpen(stack.back())) stack.pop_back();
}

const std::vector<int>& SymbolList::OpenOfKind(RecordKind kind) {
    auto& stack = Stack(kind);
    stack.erase(std::remove_if(stack.begin(), stack.end(), [&](int i) { return !IsOpen(i); }), stack.end());
    return stack;
}

}  // namespace velco
