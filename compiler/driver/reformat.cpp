#include "driver/reformat.h"

#include <algorithm>
#include <array>
#include <vector>

#include "source/source_encoding.h"
#include "source/tokenizer.h"
#include "symbols/name_checks.h"

namespace velco {
namespace {

constexpr std::string_view kIndent = "  ";
constexpr char kEndOfFile = '\x1A';

// Words that are spelt in upper case beside the reserved words.
constexpr std::array<std::string_view, 18> kMoreKeywords = {
    "NOT",  "AND",    "NAND", "OR",        "NOR",  "XOR",      "MOD",     "SHL",     "SHR",
    "STEP", "DOWNTO", "PROC", "PROCEDURE", "FUNC", "FUNCTION", "ENDPROC", "ENDFUNC", "ELSEIF"};

// The pieces of a line, found as the tokenizer finds its tokens.
enum class Kind { kWord, kOperator, kColon, kString, kComment };
struct Piece {
    Kind kind;
    std::string_view text;
    std::size_t offset;   // in the line
    bool joined = false;  // written right after the piece before it, with no blank between
};

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
bool IsOperator(char ch) { return std::string_view(",=+-*/()[];<>?^@!").find(ch) != std::string_view::npos; }
// A word goes on through "!", which only at a token's start is an operator.
bool EndsWord(char ch) { return IsBlank(ch) || ch == ':' || ch == '"' || ch == '\'' || (ch != '!' && IsOperator(ch)); }

std::vector<Piece> Pieces(std::string_view line) {
    std::vector<Piece> pieces;
    std::size_t i = 0;
    bool blankBefore = true;
    while (i < line.size()) {
        const char ch = line[i];
        if (IsBlank(ch)) {
            ++i;
            blankBefore = true;
            continue;
        }
        Piece p{Kind::kWord, {}, i, !blankBefore};
        if (ch == '\'') {
            p.kind = Kind::kComment;
            p.text = line.substr(i);
        } else if (ch == ':') {
            p.kind = Kind::kColon;
            p.text = line.substr(i, 1);
        } else if (IsOperator(ch)) {
            p.kind = Kind::kOperator;
            p.text = line.substr(i, 1);
        } else if (ch == '"') {
            const std::size_t close = line.find('"', i + 1);
            p.kind = Kind::kString;
            p.text = line.substr(i, close == std::string_view::npos ? std::string_view::npos : close + 1 - i);
        } else {
            std::size_t end = i;
            while (end < line.size() && !EndsWord(line[end])) ++end;
            p.text = line.substr(i, end - i);
        }
        i += p.text.size();
        blankBefore = false;
        pieces.push_back(p);
    }
    return pieces;
}

std::string Upper(std::string_view word) {
    std::string out(word);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

bool IsKeyword(const std::string& upper) {
    const auto reserved = ReservedWords();
    return std::find(reserved.begin(), reserved.end(), upper) != reserved.end() ||
        std::find(kMoreKeywords.begin(), kMoreKeywords.end(), upper) != kMoreKeywords.end();
}

bool IsOp(const Piece& p, char ch) { return p.kind == Kind::kOperator && p.text[0] == ch; }

// How the statements of a line open and close blocks.
struct BlockEffect {
    bool closesFirst = false;  // its first statement ends a block (NEXT, END IF, ELSE, ...)
    int change = 0;            // the depth after the line minus the depth before it
};

BlockEffect BlocksOf(const std::vector<Piece>& pieces) {
    BlockEffect effect;
    bool statementStart = true;
    bool first = true;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        if (p.kind == Kind::kColon) {
            statementStart = true;
            continue;
        }
        if (!statementStart) continue;
        statementStart = false;
        if (p.kind != Kind::kWord) {
            first = false;
            continue;
        }
        std::string word = Upper(p.text);
        if (word[0] == '#') {  // a label may carry a statement
            statementStart = true;
            continue;
        }
        const bool endIf = word == "END" && k + 1 < pieces.size() && Upper(pieces[k + 1].text) == "IF";
        int opens = 0;
        int closes = 0;
        if (word == "FOR" || word == "WHILE" || word == "REPEAT") opens = 1;
        if (word == "NEXT" || word == "WEND" || word == "UNTIL" || word == "ENDIF" || endIf) closes = 1;
        if (word == "ELSE" || word == "ELSEIF") closes = 1;
        // A block IF (or ELSEIF) ends its line with THEN; a one-line IF opens nothing.
        if (word == "IF" || word == "ELSEIF" || word == "ELSE") {
            std::size_t last = pieces.size();
            while (last > k + 1 && pieces[last - 1].kind == Kind::kComment) --last;
            const bool thenLast = last > k + 1 && Upper(pieces[last - 1].text) == "THEN";
            bool colonBetween = false;
            for (std::size_t j = k + 1; j < last; ++j) colonBetween = colonBetween || pieces[j].kind == Kind::kColon;
            if ((word == "ELSE" && last == k + 1) || (word != "ELSE" && thenLast && !colonBetween)) opens = 1;
        }
        if (first) effect.closesFirst = closes > 0;
        first = false;
        effect.change += opens - closes;
    }
    return effect;
}

// A "+" or "-" that signs what follows rather than joining two values.
bool IsSign(const std::vector<Piece>& pieces, std::size_t k) {
    if (!(IsOp(pieces[k], '+') || IsOp(pieces[k], '-'))) return false;
    if (k == 0) return true;
    const Piece& before = pieces[k - 1];
    if (before.kind == Kind::kColon) return true;
    if (before.kind == Kind::kOperator) return !IsOp(before, ')') && !IsOp(before, ']');
    if (before.kind == Kind::kWord) {
        const std::string word = Upper(before.text);
        return IsKeyword(word) && word != "TRUE";
    }
    return false;
}

// A comparison written in two characters ("<>", "<=", ">="), kept together.
bool SecondOfPair(const std::vector<Piece>& pieces, std::size_t k) {
    return k > 0 && pieces[k].joined && pieces[k].kind == Kind::kOperator && pieces[k - 1].kind == Kind::kOperator &&
        std::string_view("<>=").find(pieces[k].text[0]) != std::string_view::npos &&
        std::string_view("<>=").find(pieces[k - 1].text[0]) != std::string_view::npos;
}

// The code of a line in the layout (without its indentation).
std::string LaidOut(std::string_view line, const std::vector<Piece>& pieces, std::size_t indent) {
    std::string out;
    bool assembler = false;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        if (assembler) break;
        if (p.kind == Kind::kComment) {
            // A comment keeps its column where the code leaves room for it.
            const std::size_t column = indent + out.size();
            if (!out.empty()) out.append(column < p.offset ? p.offset - column : 1, ' ');
            out += p.text;
            break;
        }
        bool blank = !out.empty();
        if (k > 0) {
            const Piece& before = pieces[k - 1];
            const bool afterOpen = IsOp(before, '(') || IsOp(before, '[');
            const bool afterPrefix = IsOp(before, '^') || IsOp(before, '@') || (k >= 1 && IsSign(pieces, k - 1));
            if (afterOpen || afterPrefix) blank = false;
            if (IsOp(p, ',') || IsOp(p, ';') || IsOp(p, ')') || IsOp(p, ']')) blank = false;
            // An index follows its name; a parenthesis after a word stays as
            // written (a call, a function, or a value after a keyword).
            if (IsOp(p, '[') && before.kind == Kind::kWord) blank = false;
            if (IsOp(p, '(') && before.kind == Kind::kWord) blank = !p.joined;
            if (SecondOfPair(pieces, k)) blank = false;
        }
        if (blank) out += ' ';
        if (p.kind == Kind::kWord) {
            const std::string upper = Upper(p.text);
            out += IsKeyword(upper) ? upper : std::string(p.text);
        } else {
            out += p.text;
        }
        // The text of an inline assembler line is its own.
        if (IsOp(p, '!') && (k == 0 || pieces[k - 1].kind == Kind::kColon)) {
            std::string_view rest = line.substr(p.offset + 1);
            // Blanks at the end belong to a string left open there.
            const bool openString = std::count(rest.begin(), rest.end(), '"') % 2 != 0;
            while (!openString && !rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
            out += rest;
            assembler = true;
        }
    }
    return out;
}

}  // namespace

std::string Reformat(std::string_view text, ReformatRange range) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    int depth = 0;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // One line and its end (CR, LF or CR LF), as the compiler reads them.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != kEndOfFile) ++end;
        const std::string_view line = text.substr(start, end - start);
        std::size_t next = end;
        if (next < text.size() && text[next] == '\r') ++next;
        if (next < text.size() && text[next] == '\n' && (next == end || text[end] == '\r')) ++next;
        const bool endOfFile = end < text.size() && text[end] == kEndOfFile;

        const std::vector<Piece> pieces = Pieces(line);
        const BlockEffect blocks = BlocksOf(pieces);
        int indent = depth - (blocks.closesFirst ? 1 : 0);
        const bool label = !pieces.empty() && pieces[0].kind == Kind::kWord && pieces[0].text[0] == '#';
        if (label || indent < 0) indent = 0;
        // A line of blanks alone stays: emptied between a lone CR and a LF
        // it would make the two one line end.
        std::string formatted(pieces.empty() ? line : std::string_view{});
        if (!pieces.empty()) {
            for (int i = 0; i < indent; ++i) formatted += kIndent;
            formatted += LaidOut(line, pieces, formatted.size());
        }
        const bool inRange = number >= range.firstLine && number <= range.lastLine;
        const bool fits = line.size() <= kMaxLineLength && formatted.size() <= kMaxLineLength;
        // A byte order mark counts only at the start of the file: the first
        // line keeps its blanks where taking them would move one there.
        const bool markStays = number != 0 || formatted.starts_with(kByteOrderMark) == line.starts_with(kByteOrderMark);
        out += inRange && fits && markStays ? std::string_view(formatted) : line;
        depth = std::max(0, depth + blocks.change);
        if (endOfFile) {
            out += text.substr(end);  // the end of the file and whatever follows it
            return out;
        }
        out += text.substr(end, next - end);
        start = next;
        ++number;
    }
    return out;
}

}  // namespace velco
