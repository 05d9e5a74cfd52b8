// The one list of named things: identifiers, labels and the compiler's own
// bookkeeping entries (pending label references, open blocks, INCLUDE return
// points).
//
// The list keeps the observable rules of the language: at most 5000
// entries, appended in order and never removed, searches that find the first
// entry of a name, bookkeeping entries found newest first by their lower-case
// tag letter and retired by blanking that letter. Beside the list sit indexes
// (name -> first entry, tag -> entries) so that searches stay fast on long
// programs; they give exactly the answers of a linear search.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/source_position.h"

namespace velco {

struct Compiler;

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
constexpr std::uint8_t kLabel = 128;          // labels and most bookkeeping entries
constexpr std::uint8_t kLoopOrInclude = 255;  // FOR records and INCLUDE return points
}  // namespace kind

// A pending label reference that a FOR loop carried away with its header and
// that is made again where the header is emitted.
struct MovedReference {
    char tag;
    std::string label;
    std::uint16_t offset;  // from the start of the header
    SourcePosition line;
};

struct SymbolEntry {
    std::string name;
    std::uint8_t kind = 0;
    // Identifier index, label address, patch address of a reference, or the
    // first address an open block remembers.
    std::uint16_t value = 0;
    // Second address of a block record (the WHILE exit placeholder).
    std::uint16_t value2 = 0;
    // Source line of a reference, of an opening statement, of an internal
    // label, of an INCLUDE.
    SourcePosition line;
    // IF records: the nesting level the IF was opened at.
    int level = 0;

    // FOR records: the loop variable, the saved header and where its exit
    // placeholder lies.
    std::uint8_t varKind = 0;
    std::uint16_t varIndex = 0;
    std::uint16_t exitOffset = 0;
    std::string header;
    std::vector<MovedReference> movedReferences;

    // INCLUDE return points.
    std::uint64_t filePosition = 0;
    int tokenIndex = 0;

    bool IsIdentifier() const { return kind < kind::kLabel; }
    char Tag() const { return name.empty() ? '\0' : name[0]; }
};

class SymbolList {
public:
    static constexpr std::size_t kCapacity = 5000;

    std::size_t size() const { return entries_.size(); }
    bool full() const { return entries_.size() >= kCapacity; }
    const SymbolEntry& operator[](std::size_t i) const { return entries_[i]; }
    SymbolEntry& operator[](std::size_t i) { return entries_[i]; }

    // Appends without the capacity check; use AddEntry.
    int Append(SymbolEntry entry);

    bool IsNewIdentifier(std::string_view name) const;
    bool IsNewLabel(std::string_view name) const;
    // First identifier of the name, or null.
    const SymbolEntry* LookupIdentifier(std::string_view name) const;
    // Address of the first label-half entry of the name; 0 when there is none.
    std::uint16_t FindLabel(std::string_view name) const;
    // Index of the first label-half entry of the name, or -1.
    int FindLabelIndex(std::string_view name) const;

    // Newest active bookkeeping entry with the tag that satisfies the test, or -1.
    int NewestActive(char tag, const std::function<bool(const SymbolEntry&)>& test = {});
    // All active bookkeeping entries with the tag, oldest first.
    std::vector<int> ActiveWithTag(char tag);
    // Retires a bookkeeping entry: its tag letter becomes a blank.
    void Retire(int index);

private:
    static bool IsTagLetter(char c) { return c >= 'a' && c <= 'z'; }
    std::vector<int>& Stack(char tag) { return tagged_[static_cast<std::size_t>(tag - 'a')]; }
    void PruneBack(std::vector<int>& stack);

    std::vector<SymbolEntry> entries_;
    // Looked up by a view of the name, without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    NameIndex firstIdentifier_;
    NameIndex firstLabel_;
    std::array<std::vector<int>, 26> tagged_;
};

// Appends an entry; with the list full, prints "Kein weiterer Platz in der
// Liste" and ends the run.
int AddEntry(Compiler& c, SymbolEntry entry);

}  // namespace velco
