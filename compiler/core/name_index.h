// Where each name of the program is defined and where it is mentioned.
//
// Every identifier and label the program defines is kept with the place of
// its defining token; every word of every compiled statement that could be
// a name is kept as a mention. A use of a definition is a mention of its
// name other than the defining token itself: for an identifier one after the
// definition, for a label anywhere (a jump may come before its target). The
// warning about unused names reads this record; so can a listing or an
// editor's go-to-definition and find-references.
//
// Recording costs memory per token, so it runs only when something asks for
// it (the warnings of -W).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/source_position.h"
#include "core/string_hash.h"

namespace velco {

enum class NameClass : std::uint8_t {
    kIdentifier,  // variables, ports, named constants
    kLabel,       // jump targets, TABLE names, procedures and functions
};

struct NameDefinition {
    std::string name;
    NameClass nameClass = NameClass::kIdentifier;
    std::uint8_t kind = 0;  // the symbol list's kind of the entry
    SourcePosition where;
    std::uint64_t order = 0;  // when it was made, among definitions and mentions
    TokenSpan token;          // the defining token, for the diagnostics about it
};

struct NameMention {
    SourcePosition where;
    std::uint64_t order = 0;
};

class NameIndex {
public:
    bool recording() const { return recording_; }
    void StartRecording() { recording_ = true; }

    void Define(std::string name, NameClass nameClass, std::uint8_t kind, const SourcePosition& where,
                const TokenSpan& token = {}) {
        definitions_.push_back({std::move(name), nameClass, kind, where, ++order_, token});
    }
    void Mention(std::string_view name, const SourcePosition& where) {
        auto it = mentions_.find(name);
        if (it == mentions_.end()) it = mentions_.emplace(std::string(name), std::vector<NameMention>{}).first;
        it->second.push_back({where, ++order_});
    }

    const std::vector<NameDefinition>& definitions() const { return definitions_; }

    // The mentions that use the definition.
    std::vector<SourcePosition> UsesOf(const NameDefinition& definition) const {
        std::vector<SourcePosition> uses;
        const auto it = mentions_.find(definition.name);
        if (it == mentions_.end()) return uses;
        for (const NameMention& m : it->second) {
            if (SamePlace(m.where, definition.where)) continue;
            if (definition.nameClass == NameClass::kIdentifier && m.order < definition.order) continue;
            uses.push_back(m.where);
        }
        return uses;
    }

private:
    static bool SamePlace(const SourcePosition& a, const SourcePosition& b) {
        return a.file == b.file && a.line == b.line && a.column == b.column;
    }

    bool recording_ = false;
    std::uint64_t order_ = 0;
    std::vector<NameDefinition> definitions_;
    std::unordered_map<std::string, std::vector<NameMention>, StringHash, std::equal_to<>> mentions_;
};

}  // namespace velco
