#include "mnemonic_file.h"

#include <fstream>

#include "messages.h"
#include "word_wrap.h"

namespace korv {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

Refusal Failure(std::string text) { return {std::move(text)}; }

bool HasSemicolonOutsideCommentColumn(const std::string& line) {
    for (std::size_t i = line.find(';'); i != std::string::npos; i = line.find(';', i + 1))
        if (i + 1 != kCommentColumn) return true;
    return false;
}

// The line after a refusal: the number of the line where the reading
// stopped, the file, and the line's text unless it was shown already.
std::string StoppedAt(std::size_t lineNumber, std::string_view displayPath, const std::string* text) {
    if (lineNumber == 0)
        return std::string(text::kMnemonicFileEmptyBefore) + std::string(displayPath) +
            std::string(text::kMnemonicFileEmptyAfter) + "\n";
    std::string line = std::string(text::kMnemonicLineBefore) + std::to_string(lineNumber) +
        std::string(text::kMnemonicLineOf) + std::string(displayPath);
    if (text != nullptr) line += ": " + *text;
    return line + "\n";
}

}  // namespace

Result<Mnemonics> ReadMnemonicTable(std::istream& in, std::string_view displayPath) {
    Mnemonics mnemonics;
    MnemonicTable* section = &mnemonics.table;
    std::size_t count = 0;
    std::string line;
    std::string last;  // the last line read, for the message at the end
    std::size_t lineNumber = 0;
    bool first = true;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An editor may have put a byte order mark in front of the first line.
        if (first && line.starts_with(kUtf8ByteOrderMark)) line.erase(0, kUtf8ByteOrderMark.size());
        first = false;
        last = line;
        if (line.empty() || line.front() == ';') continue;
        const bool inPage = mnemonics.stackPage.has_value();
        if (count == section->size() && !inPage && line == kStackPageMarker) {
            section = &mnemonics.stackPage.emplace();
            count = 0;
            continue;
        }
        if (count == section->size())
            return Failure("\n" + std::string(inPage ? text::kStackPageTooManyEntries : text::kTooManyEntries) + "\n" +
                           StoppedAt(lineNumber, displayPath, &line));
        if (HasSemicolonOutsideCommentColumn(line))
            return Failure("\n" + std::string(text::kBadLineHeading) + "\n" + line + "\n" +
                           std::string(text::kCommentColumn) + "\n" + StoppedAt(lineNumber, displayPath, nullptr));
        (*section)[count++] = line;  // a copy of its own size; line keeps its buffer for the next
    }
    if (count < section->size())
        return Failure("\n" + std::string(mnemonics.stackPage ? text::kStackPageTooFewEntries : text::kTooFewEntries) +
                       "\n" + StoppedAt(lineNumber, displayPath, &last));
    return mnemonics;
}

Result<Mnemonics> LoadMnemonicFile(const std::filesystem::path& path, std::string_view displayPath) {
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, error)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        return Failure(ConsoleMessage(
            text::Framed(text::kMnemonicFileMissingBefore, displayPath, text::kMnemonicFileMissingAfter)));
    }
    return ReadMnemonicTable(in, displayPath);
}

}  // namespace korv
