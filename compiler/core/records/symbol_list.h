// The one list of named things: identifiers, labels and the compiler's own
// bookkeeping entries (pending label references, open blocks, INCLUDE return
// points).
//
// The list keeps the observable rules of the language: at most 5000
// entries, names and records together, appended in order and never removed,
// searches that find the first entry of a name, records found newest first
// by their kind, and the end-of-compilation reports in list order. Beside
// the list sit indexes (name -> first entry, kind -> open records) so that
// searches stay fast on long programs; they give exactly the answers of a
// linear search.
//
// A closed record keeps its place (and its count) in the list, but nothing
// reads it again: its room goes to the next record. Most records of a
// program (IF, loops) are closed a few lines after they were opened, so the
// list holds little more than its names and pending references.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/records/name_index.h"
#include "core/records/source_position.h"

namespace velco {

namespace kind {
constexpr std::uint8_t kBit = 1;
constexpr std::uint8_t kByte = 2;
constexpr std::uint8_t kWord = 3;
constexpr std::uint8_t kLong = 4;
constexpr std::uint8_t kConstant = 5;
constexpr std::uint8_t kPort = 6;
constexpr std::uint8_t kBytePort = 7;
constexpr std::uint8_t kWordPort = 8;
constexpr std::uint8_t kAd = 9;
constexpr std::uint8_t kDa = 10;
constexpr std::uint8_t kIvar = 11;
constexpr std::uint8_t kPointerFlag = 64;
constexpr std::uint8_t kBytePointer = kByte + kPointerFlag;
constexpr std::uint8_t kWordPointer = kWord + kPointerFlag;
constexpr std::uint8_t kLongPointer = kLong + kPointerFlag;
constexpr std::uint8_t kLabel = 128;
}  // namespace kind

// The compiler's own bookkeeping, kept in the same list as the names: label
// references waiting for their target, control structures and procedures
// still open, and the places an INCLUDE returns to. A record is open until
// the statement that ends it closes it; a closed record is gone but for its
// place in the list.
enum class RecordKind : std::uint8_t {
    kAbsoluteReference,  // two bytes, high first: the label's address
    kRelativeReference,  // one byte: the signed distance to the label
    kSysReference,       // two bytes: the label's address plus UPROGBASE
    kIf,                 // a jump of an IF that its next branch or END IF fills in
    kWhile,
    kRepeat,
    kFor,
    kProcedure,      // a PROCEDURE or FUNCTION waiting for its RETURN
    kIncludeReturn,  // where the file that an INCLUDE interrupted goes on
};
constexpr std::size_t kRecordKindCount = static_cast<std::size_t>(RecordKind::kIncludeReturn) + 1;

constexpr bool IsPendingReference(RecordKind k) {
    return k == RecordKind::kAbsoluteReference || k == RecordKind::kRelativeReference || k == RecordKind::kSysReference;
}

// How the program used a label it references: what the hint after a
// target not found proposes.
enum class ReferenceUse : std::uint8_t {
    kOther,              // an address (LOOKTAB, SYS, INTERRUPT, ^, DBNZ, ...)
    kJump,               // GOTO, GOSUB, ON ... GOTO
    kStatement,          // the first word of a statement: a procedure call or a jump after THEN
    kValue,              // a name in an expression, without parentheses
    kCall,               // a function call in an expression
    kEndOfSingleLineIf,  // END written after the statements of a one-line IF
    kNoHint,             // the IF of such an END IF
};

// A pending label reference that moved or copied code takes along, by its
// offset from the start of that code.
struct MovedReference {
    RecordKind kind;
    std::string label;
    std::uint16_t offset;
    SourcePosition where;
    TokenSpan token{};
    ReferenceUse use = ReferenceUse::kOther;
};

struct PendingReference {
    std::string label;
    std::uint16_t patchAddress = 0;  // the operand bytes to fill in
    ReferenceUse use = ReferenceUse::kOther;
};

// The branch of an IF a jump belongs to: the jump over a condition's branch
// (IF, ELSEIF) or the jump to END IF that ends a branch (ELSEIF, ELSE).
enum class IfBranch : std::uint8_t { kIf, kElseIf, kElse };

struct IfRecord {
    IfBranch branch = IfBranch::kIf;
    int level = 0;                  // the nesting level the IF was opened at
    std::uint16_t placeholder = 0;  // the jump's target bytes
};

struct WhileRecord {
    std::uint16_t start = 0;            // the condition, where WEND jumps back to
    std::uint16_t exitPlaceholder = 0;  // the condition's jump out; 0 for an endless loop
};

struct RepeatRecord {
    std::uint16_t start = 0;  // where UNTIL jumps back to
};

// The loop header (limit test and step) is compiled at FOR and emitted at
// NEXT: its bytes and the label references inside them. Held apart from the
// record, so that every entry of the list stays small.
struct LoopHeaderCode {
    std::string bytes;
    std::vector<MovedReference> references;
};

struct ForRecord {
    std::uint8_t varKind = 0;
    std::uint16_t varIndex = 0;
    std::uint16_t exitOffset = 0;  // of the exit placeholder, from the header's start
    std::unique_ptr<LoopHeaderCode> header;
};

struct ProcedureRecord {
    std::string name;
};

struct IncludeReturn {
    int source = -1;                 // the file, as an index into the run's SourceFiles
    std::uint64_t filePosition = 0;  // of the line holding the INCLUDE
    int tokenIndex = 0;              // of the INCLUDE statement
};

using RecordData =
    std::variant<PendingReference, IfRecord, WhileRecord, RepeatRecord, ForRecord, ProcedureRecord, IncludeReturn>;

struct Record {
    RecordKind kind;
    SourcePosition where;  // of the statement that made it
    RecordData data;
    // What the reports about it point at: the label of a reference, the
    // keyword of an open structure.
    TokenSpan token{};

    template <typename T>
    T& As() {
        return std::get<T>(data);
    }
    template <typename T>
    const T& As() const {
        return std::get<T>(data);
    }
};

// An identifier (kind below 128, with its index) or a label (kind 128, with
// its address).
struct SymbolEntry {
    std::string name;
    std::uint8_t kind = 0;
    // Identifier index or label address.
    std::uint16_t value = 0;
    // Source line of the definition.
    SourcePosition where;

    bool IsIdentifier() const { return kind < kind::kLabel; }
};

class SymbolList {
public:
    // The test of NewestOpen that every record passes.
    struct AnyRecord {
        bool operator()(const Record&) const { return true; }
    };

    static constexpr std::size_t kCapacity = 5000;  // names and records together

    // The room for every entry is taken at once: growing the list by
    // copying it would touch twice the memory, page by page. Room that no
    // entry fills is never touched.
    SymbolList() {
        entries_.reserve(kCapacity);
        names_.reserve(kCapacity);
        records_.reserve(kCapacity);
    }

    std::size_t size() const { return entries_.size(); }
    bool full() const { return entries_.size() >= kCapacity; }

    // Append without the capacity check; use AddEntry and AddRecord.
    int Append(SymbolEntry entry);
    int Append(Record&& record);

    bool IsNewIdentifier(std::string_view name) const;
    bool IsNewLabel(std::string_view name) const;
    // First identifier of the name, or null.
    const SymbolEntry* LookupIdentifier(std::string_view name) const;
    // Address of the first label of the name; 0 when there is none.
    std::uint16_t FindLabel(std::string_view name) const;
    // Index of the first label of the name, or -1.
    int FindLabelIndex(std::string_view name) const;
    // The name at the index; an entry that is no name is a fault of the caller.
    const SymbolEntry& Symbol(int index) const;
    // The name at the index, or null for a record.
    const SymbolEntry* SymbolAt(int index) const {
        const Entry entry = entries_[Slot(index)];
        return entry.isRecord ? nullptr : &names_[entry.slot];
    }

    // The open record at the index, or null for a name or a closed record.
    Record* RecordAt(int index) {
        const Entry entry = entries_[Slot(index)];
        return entry.isRecord && !entry.closed ? &records_[entry.slot] : nullptr;
    }
    // The open record at the index; anything else is a fault of the caller.
    Record& RecordOf(int index);
    // Newest open record of the kind that satisfies the test, or -1. The
    // test is a template parameter: it is called in line, not through a
    // function object made for every search.
    template <typename Test = AnyRecord>
    int NewestOpen(RecordKind kind, Test test = {}) {
        auto& stack = Stack(kind);
        PruneBack(stack);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (IsOpen(*it) && test(RecordOf(*it))) return *it;
        return -1;
    }
    // All open records of the kind, oldest first. The list stays as it is
    // while records are closed (so they may be closed as it is walked), up
    // to the next record added or search made.
    const std::vector<int>& OpenOfKind(RecordKind kind);
    // Closes the open record at the index. Its room goes to the next
    // record, so the caller reads what it needs first.
    void Close(int index);

private:
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }
    std::vector<int>& Stack(RecordKind kind) { return open_[static_cast<std::size_t>(kind)]; }
    void PruneBack(std::vector<int>& stack);
    bool IsOpen(int index) const { return !entries_[Slot(index)].closed; }
    const SymbolEntry& NameAt(int index) const { return names_[entries_[Slot(index)].slot]; }

    // Names to their first entry: open addressing over a power-of-two
    // table, each slot an entry's index and the place of its name with the
    // name's hash beside them, so that a probe compares text only where the
    // hashes agree, and a name found is read without a look at the list.
    struct NameSlot {
        std::uint32_t hash = 0;
        int index = -1;          // -1: an empty slot
        std::uint32_t name = 0;  // in names_
    };
    struct FirstOfName {
        std::vector<NameSlot> slots;
        std::size_t used = 0;
    };
    // The slot of the name's first entry, or null; the hash is the name's.
    const NameSlot* FindFirst(const FirstOfName& table, std::string_view name) const;
    const NameSlot* FindFirst(const FirstOfName& table, std::string_view name, std::uint32_t hash) const;
    // Adds the entry at the index unless its name has an entry already.
    void AddFirst(FirstOfName& table, int index);
    // Puts the slot into the first free place from its hash on.
    static void PlaceSlot(std::vector<NameSlot>& slots, NameSlot slot);

    // An entry of the list: where its name or its record is kept.
    struct Entry {
        std::uint32_t slot : 30;
        std::uint32_t isRecord : 1;
        std::uint32_t closed : 1;
    };
    std::vector<Entry> entries_;
    std::vector<SymbolEntry> names_;
    std::vector<Record> records_;             // open records, and closed ones not yet reused
    std::vector<std::uint32_t> freeRecords_;  // slots of closed records
    FirstOfName firstIdentifier_;
    FirstOfName firstLabel_;
    std::array<std::vector<int>, kRecordKindCount> open_;  // records by kind, oldest first
};

}  // namespace velco
