// Every text the programs can show a user is in docs/messages.md. The texts
// are read from the string literals of the programs' sources (adjacent
// literals joined, escapes decoded, code page 437 shown as UTF-8); each line
// of a literal that reads like a message (lower-case words, and a blank or a
// quote) must appear in the document verbatim, apart from the blanks at its
// ends. The sources are those of the compiler, korv, the language server and
// their shared code. So a message added to the code without its entry fails here, naming
// the file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "cp437.h"
#include "program_run.h"

namespace veltrix::docs {
namespace {

namespace fs = std::filesystem;

struct Literal {
    std::string text;  // decoded, code page 437 bytes
    std::string where;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the body of a string literal starting after its opening quote.
std::string DecodeLiteral(const std::string& source, std::size_t& i) {
    std::string text;
    while (i < source.size() && source[i] != '"') {
        char c = source[i++];
        if (c != '\\' || i >= source.size()) {
            text += c;
            continue;
        }
        c = source[i++];
        switch (c) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '0':
                text += '\0';
                break;
            case 'x': {
                int value = 0;
                while (i < source.size() && HexValue(source[i]) >= 0) value = value * 16 + HexValue(source[i++]);
                text += static_cast<char>(value);
                break;
            }
            default:
                text += c;  // \" \' \\ and the like
        }
    }
    ++i;  // the closing quote
    return text;
}

// The string literals of one C++ source, without comments, character
// literals and #include lines; literals separated only by white space are
// one literal, as the compiler joins them. Literals on lines that only
// check the program itself (static_assert, throw) are left out.
std::vector<Literal> LiteralsOf(const fs::path& file) {
    const std::string source = ReadFile(file);
    std::vector<Literal> literals;
    std::size_t i = 0;
    int line = 1;
    bool joinable = false;  // only white space since the last literal
    auto lineText = [&](std::size_t at) {
        const std::size_t start = source.rfind('\n', at) == std::string::npos ? 0 : source.rfind('\n', at) + 1;
        return source.substr(start, source.find('\n', at) - start);
    };
    while (i < source.size()) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            for (std::size_t k = i; k < end && k < source.size(); ++k) line += source[k] == '\n';
            i = end == std::string::npos ? source.size() : end + 2;
            joinable = false;
        } else if (c == '#' && source.compare(i, 8, "#include") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '\'') {
            ++i;
            while (i < source.size() && source[i] != '\'') i += source[i] == '\\' ? 2 : 1;
            ++i;
            joinable = false;
        } else if (c == '"') {
            const std::string at = lineText(i);
            const int startLine = line;
            ++i;
            const std::size_t before = i;
            std::string text = DecodeLiteral(source, i);
            for (std::size_t k = before; k < i; ++k) line += source[k] == '\n';
            const bool internal =
                at.find("static_assert") != std::string::npos || at.find("throw") != std::string::npos;
            if (joinable && !literals.empty()) {
                literals.back().text += text;
            } else if (!internal) {
                literals.push_back(
                    {text, file.lexically_relative(SourceDir()).string() + ":" + std::to_string(startLine)});
            }
            joinable = !internal;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) joinable = false;
            ++i;
        }
    }
    return literals;
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A line a user reads: two lower-case letters in a row (umlauts included),
// and a blank or a quote.
bool ReadsLikeAMessage(const std::string& utf8) {
    static const std::regex lowerCase("([a-z]|\xC3[\xA4\xB6\xBC\x9F]){2}");
    return std::regex_search(utf8, lowerCase) &&
        (utf8.find(' ') != std::string::npos || utf8.find('\'') != std::string::npos);
}

std::vector<fs::path> ProgramSources() {
    std::vector<fs::path> files;
    for (const char* dir : {"compiler", "disassembler", "common", "lsp"})
        for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h") files.push_back(entry.path());
        }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(MessagesDocument, HoldsEveryTextTheProgramsShow) {
    // A "|" inside a Markdown table is written "\|".
    const std::string document =
        std::regex_replace(ReadFile(SourceDir() / "docs" / "messages.md"), std::regex(R"(\\\|)"), "|");
    ASSERT_FALSE(document.empty());
    std::string missing;
    int checked = 0;
    for (const fs::path& file : ProgramSources()) {
        for (const Literal& literal : LiteralsOf(file)) {
            std::size_t start = 0;
            while (start <= literal.text.size()) {
                std::size_t end = literal.text.find('\n', start);
                if (end == std::string::npos) end = literal.text.size();
                const std::string line = Trim(cp437::ToUtf8(literal.text.substr(start, end - start)));
                start = end + 1;
                if (!ReadsLikeAMessage(line)) continue;
                ++checked;
                if (document.find(line) == std::string::npos) missing += literal.where + ": " + line + "\n";
            }
        }
    }
    EXPECT_GT(checked, 100) << "the sources hold fewer texts than they did";
    EXPECT_EQ(missing, "") << "texts of the programs that docs/messages.md lacks";
}

// The reader itself: joined literals, escapes and code page 437.
TEST(MessagesDocument, LiteralReaderJoinsDecodesAndSkips) {
    ScratchDirectory dir;
    dir.Write("x.cpp",
              "// \"in a comment\"\n"
              "#include \"some header.h\"\n"
              "auto a = \"Die \\x9A\" \"bergabe ist\\n\"\n"
              "         \"optional\";\n"
              "char q = '\"'; auto b = \"zweiter Text\";\n"
              "static_assert(true, \"nur fuer den Bau\");\n");
    const std::vector<Literal> literals = LiteralsOf(dir.Path() / "x.cpp");
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(cp437::ToUtf8(literals[0].text),
              "Die \xC3\x9C"
              "bergabe ist\noptional");
    EXPECT_EQ(literals[1].text, "zweiter Text");
    EXPECT_TRUE(literals[1].where.ends_with(":5"));
    EXPECT_TRUE(ReadsLikeAMessage("' bereits vorhanden"));
    EXPECT_FALSE(ReadsLikeAMessage("KORV.MNE"));
    EXPECT_FALSE(ReadsLikeAMessage("Fehler:"));
}

}  // namespace
}  // namespace veltrix::docs
