// The code analysis: which loaded bytes are code, found by following the
// flow of control from the entry points (the vectors, the start address,
// symbols, --entry and the info file), and what everything else is as data;
// names for the addresses jumped to and called, and who jumps or calls
// where.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "info_file.h"
#include "instruction_set.h"
#include "memory_image.h"
#include "program_file.h"
#include "symbol_table.h"

namespace korv {

// What a loaded byte is. The first byte of an instruction or data item says
// how it is shown; the bytes after it are Inside.
enum class ByteRole : std::uint8_t {
    Unloaded,
    Instruction,  // the first byte of an instruction that the flow reaches
    Inside,       // a later byte of an instruction or data item
    Byte,         // data: one byte
    Word,         // data: a word, high byte first (vectors, declared words and jump tables)
    Text,         // data: the first byte of a run of printable characters
};

struct CrossReference {
    std::uint16_t from;  // the instruction (or vector or table word) that names the target
    std::uint16_t to;
    bool call;  // JSR, BSR, SWI's vector: a call; else a jump, a branch or an entry word
};

struct AnalysisInput {
    const MemoryImage* memory = nullptr;
    std::vector<Region> regions;           // what is loaded
    std::vector<std::uint16_t> entries;    // the start address, --entry, in order
    const SymbolTable* symbols = nullptr;  // names given by the user's files
    const InfoFile* info = nullptr;
};

class CodeAnalysis {
public:
    explicit CodeAnalysis(const AnalysisInput& input);

    ByteRole Role(std::uint16_t address) const { return roles_[address]; }
    bool Loaded(std::uint16_t address) const { return loaded_[address]; }
    // The bytes of the item that starts at address (an instruction, a word,
    // a text run or one byte); 0 where no item starts.
    int ItemLength(std::uint16_t address) const { return lengths_[address]; }

    // The name of an address: the user's (info file, then symbol files),
    // else the vector's for a vector target, sub_XXXX for a call target,
    // L_XXXX for any other target or entry; nullptr where there is none.
    const std::string* NameAt(std::uint16_t address) const;
    // The address of a name, automatic names included, whatever its case.
    const SymbolTable& Names() const { return names_; }

    // Who names the address as a target, in the order of their addresses.
    std::span<const CrossReference> ReferencesTo(std::uint16_t address) const;
    bool Referenced(std::uint16_t address) const { return referenced_[address]; }
    const std::vector<CrossReference>& References() const { return references_; }  // by target

    // The info file's comment for the line of address, or nullptr.
    const std::string* CommentAt(std::uint16_t address) const;

    // Whether an item starts at address. A name elsewhere (inside an
    // instruction that a second path decoded from its middle, say, or where
    // nothing is loaded) starts no line: the assembler source makes it an
    // equate.
    bool StartsItem(std::uint16_t address) const { return lengths_[address] != 0; }

private:
    void Follow(std::uint16_t entry);
    void AddReference(std::uint16_t from, std::uint16_t to, bool call);
    void ClassifyData();
    void GiveNames(const AnalysisInput& input);

    const MemoryImage& memory_;
    std::bitset<MemoryImage::kSize> loaded_;
    std::bitset<MemoryImage::kSize> declaredData_;
    std::bitset<MemoryImage::kSize> declaredBytes_;
    std::bitset<MemoryImage::kSize> declaredText_;
    std::vector<ByteRole> roles_;
    std::vector<std::uint8_t> lengths_;
    std::vector<CrossReference> references_;
    std::bitset<MemoryImage::kSize> referenced_;
    std::bitset<MemoryImage::kSize> commented_;
    std::vector<std::uint16_t> callTargets_;
    std::vector<std::uint16_t> jumpTargets_;
    std::vector<std::pair<std::uint16_t, std::string>> vectorTargets_;
    SymbolTable names_;
    std::vector<std::pair<std::uint16_t, std::string>> comments_;
};

// The 68HC08 vectors from $ffdc to $fffe and their names.
struct VectorName {
    std::uint16_t address;
    std::string name;
};
const std::vector<VectorName>& VectorNames();

}  // namespace korv
