// The command line of the viewer: up to 256 characters in a field of 79
// columns, with insert and overwrite mode.
#pragma once

#include <cstddef>
#include <string>

#include "keys.h"

namespace korv {

class CommandEditor {
public:
    static constexpr std::size_t kMaxLength = 256;
    static constexpr int kFieldWidth = 79;

    enum class Result {
        Edited,    // the key changed the text or the cursor
        Finished,  // the key ends editing and is for the viewer to handle
    };

    Result HandleKey(const Key& key);

    const std::string& Text() const { return text_; }
    bool Overwrite() const { return overwrite_; }
    void Clear();

    // The part of the text in the field, and the cursor's column in it
    // (0-based): the field scrolls so that the cursor stays visible.
    std::string VisibleText() const;
    int CursorColumn() const;

private:
    void Type(char c);
    bool InsideQuotes() const;  // an odd number of double quotes before the cursor

    std::string text_;
    std::size_t cursor_ = 0;
    std::size_t scroll_ = 0;
    bool overwrite_ = false;
};

// Whether a typed character goes into the command line.
bool IsCommandCharacter(std::uint8_t c);

// Letters become lower case as they are typed, the German ones included
// (but not between double quotes).
char LowerCaseForCommand(std::uint8_t c);

}  // namespace korv
