// What the compiler resolved, recorded where it resolved it.
//
// Every identifier and label the program defines is kept with the place of
// its defining token. Every use the compiler resolves is kept with its
// token's place and the entry it chose: an identifier of that name, or the
// label of that name (the use of a label may come before its definition and
// is resolved after the last line; a label's name is unique among labels).
// Every INCLUDE is kept with its token and the file it opened. The warning
// about unused names, the listing and the language server read this record
// and never work it out again from the text.
//
// Recording costs memory per use, so it runs only when the run's settings
// ask for it (RunSettings::record).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/records/source_position.h"
#include "core/text/string_hash.h"

namespace velco {

enum class NameClass : std::uint8_t {
    kIdentifier,  // variables, ports, named constants
    kLabel,       // jump targets, TABLE names, procedures and functions
};

struct NameDefinition {
    std::string name;
    NameClass nameClass = NameClass::kIdentifier;
    std::uint8_t kind = 0;  // the symbol list's kind of the entry
    SourcePosition where;   // the defining token's line; where.column is token.column, 0 when no token spells it
    TokenSpan token;        // the defining token, for the diagnostics about it and the editor's places
};

// A use of a name: the token and the entry chosen (class and name).
struct NameUse {
    std::string name;
    NameClass nameClass = NameClass::kIdentifier;
    SourcePosition where;
    std::uint32_t length = 0;
};

// An INCLUDE: its file-name token and the file it opened (an index into the
// run's SourceFiles; -1 until the driver opens it, and for one refused).
struct IncludeUse {
    SourcePosition where;
    std::uint32_t length = 0;
    std::string name;  // the file's name as the compiler found it
    int file = -1;
};

class NameIndex {
public:
    bool recording() const { return recording_; }
    void StartRecording() { recording_ = true; }

    void Define(std::string name, NameClass nameClass, std::uint8_t kind, const SourcePosition& where,
                const TokenSpan& token = {}) {
        definitions_.push_back({std::move(name), nameClass, kind, where, token});
    }
    void Use(std::string_view name, NameClass nameClass, const SourcePosition& where, std::uint32_t length) {
        uses_.push_back({std::string(name), nameClass, where, length});
        ++useCounts_[Key(name, nameClass)];
    }
    void Include(const SourcePosition& where, std::uint32_t length, std::string name) {
        includes_.push_back({where, length, std::move(name), -1});
    }
    // The driver has opened the file of that name as the source of the index.
    void Opened(std::string_view name, int file) {
        for (auto it = includes_.rbegin(); it != includes_.rend(); ++it)
            if (it->file < 0 && it->name == name) {
                it->file = file;
                return;
            }
    }

    const std::vector<NameDefinition>& definitions() const { return definitions_; }
    const std::vector<NameUse>& uses() const { return uses_; }
    const std::vector<IncludeUse>& includes() const { return includes_; }

    // How many uses resolved to the definition's entry.
    std::size_t UseCount(const NameDefinition& definition) const {
        const auto it = useCounts_.find(Key(definition.name, definition.nameClass));
        return it == useCounts_.end() ? 0 : it->second;
    }

private:
    static std::string Key(std::string_view name, NameClass nameClass) {
        std::string key(1, nameClass == NameClass::kLabel ? '#' : '=');
        key += name;
        return key;
    }

    bool recording_ = false;
    std::vector<NameDefinition> definitions_;
    std::vector<NameUse> uses_;
    std::vector<IncludeUse> includes_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> useCounts_;
};

}  // namespace velco
