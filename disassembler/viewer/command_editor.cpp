#include "command_editor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ascii_text.h"

namespace korv {
namespace {

// Code page 437: upper and lower case of the German letters; ß has no upper
// case of its own.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 3> kGermanCase = {{
    {0x8E, 0x84},  // Ä ä
    {0x99, 0x94},  // Ö ö
    {0x9A, 0x81},  // Ü ü
}};
constexpr std::uint8_t kSharpS = 0xE1;

bool IsPlain(const Key& key) { return key.modifiers == kNoModifier; }

}  // namespace

bool IsCommandCharacter(std::uint8_t c) {
    if (c >= 0x20 && c <= 0x7E) return true;
    if (c == kSharpS) return true;
    return std::any_of(kGermanCase.begin(), kGermanCase.end(),
                       [c](const auto& pair) { return c == pair.first || c == pair.second; });
}

char LowerCaseForCommand(std::uint8_t c) {
    if (c < 0x80) return ascii::ToLower(static_cast<char>(c));
    for (const auto& [upper, lower] : kGermanCase)
        if (c == upper) return static_cast<char>(lower);
    return static_cast<char>(c);
}

void CommandEditor::Clear() {
    text_.clear();
    cursor_ = 0;
    scroll_ = 0;
}

bool CommandEditor::InsideQuotes() const {
    return std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(cursor_), '"') % 2 == 1;
}

void CommandEditor::Type(char c) {
    if (overwrite_ && cursor_ < text_.size()) {
        text_[cursor_++] = c;
    } else if (text_.size() < kMaxLength) {
        text_.insert(cursor_++, 1, c);
    }
}

CommandEditor::Result CommandEditor::HandleKey(const Key& key) {
    const bool plain = IsPlain(key);
    const bool ctrl = key.modifiers == kCtrl;
    switch (key.name) {
        case KeyName::Character:
            if (!plain && key.modifiers != kShift) return Result::Finished;
            if (!IsCommandCharacter(key.character)) return Result::Finished;
            // Letters become lower case, except in a text between double
            // quotes (a search for "Hallo" means its capital H).
            Type(InsideQuotes() ? static_cast<char>(key.character) : LowerCaseForCommand(key.character));
            break;
        case KeyName::Left:
            if (!plain) return Result::Finished;
            if (cursor_ > 0) --cursor_;
            break;
        case KeyName::Right:
            if (!plain) return Result::Finished;
            if (cursor_ < text_.size()) ++cursor_;
            break;
        case KeyName::Home:
            if (!plain) return Result::Finished;
            cursor_ = 0;
            break;
        case KeyName::End:
            if (!plain) return Result::Finished;
            cursor_ = text_.size();
            break;
        case KeyName::Insert:
            if (!plain) return Result::Finished;
            overwrite_ = !overwrite_;
            break;
        case KeyName::Backspace:
        case KeyName::Delete:
            if (ctrl) {
                Clear();
                break;
            }
            if (!plain) return Result::Finished;
            if (key.name == KeyName::Backspace && cursor_ > 0) text_.erase(--cursor_, 1);
            if (key.name == KeyName::Delete && cursor_ < text_.size()) text_.erase(cursor_, 1);
            break;
        default:
            return Result::Finished;
    }
    // Keep the cursor inside the field.
    if (cursor_ < scroll_) scroll_ = cursor_;
    if (cursor_ >= scroll_ + kFieldWidth) scroll_ = cursor_ - kFieldWidth + 1;
    return Result::Edited;
}

std::string CommandEditor::VisibleText() const { return text_.substr(std::min(scroll_, text_.size()), kFieldWidth); }

int CommandEditor::CursorColumn() const { return static_cast<int>(cursor_ - scroll_); }

}  // namespace korv
