// Recognising a statement by its first token and checking that it ended.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/text/first_letter_index.h"
#include "core/text/text_rules.h"
#include "core/text/texts.h"
#include "statements/handlers.h"
#include "symbols/name_hints.h"

namespace velco {
namespace {

struct KeywordHandler {
    std::string_view keyword;
    StatementHandler handler;
};

// Statement keywords and their handlers, in the order of their characters;
// each keyword occurs once.
constexpr KeywordHandler kKeywords[] = {
    {"?", CompilePrint},
    {"BAUD", CompileConstantStatement},
    {"BEEP", CompileBeep},
    {"CLOSE#", CompileFileStatement},
    {"DBNZ", CompileDbnz},
    {"DEACT", CompilePortStatement},
    {"DEFINE", CompileDefine},
    {"DIM", CompileDefine},
    {"ELSE", CompileElse},
    {"ELSEIF", CompileElseIf},
    {"END", CompileEndWord},
    {"ENDFUNC", CompileProcedureEnd},
    {"ENDIF", CompileEndIf},
    {"ENDPROC", CompileProcedureEnd},
    {"FOR", CompileFor},
    {"GET", CompileStoreStatement},
    {"GOSUB", CompileGotoGosub},
    {"GOTO", CompileGotoGosub},
    {"HANDSHAKE", CompileConstantStatement},
    {"IF", CompileIf},
    {"INCLUDE", CompileInclude},
    {"INPUT", CompileStoreStatement},
    {"INPUT#", CompileFileStatement},
    {"INTERRUPT", CompileInterrupt},
    {"LOOKTAB", CompileLookTab},
    {"NEXT", CompileNext},
    {"ON", CompileOn},
    {"OPEN#", CompileFileStatement},
    {"OPTION", CompileOption},
    {"PAUSE", CompileExpressionStatement},
    {"POP", CompileStoreStatement},
    {"PRINT", CompilePrint},
    {"PRINT#", CompileFileStatement},
    {"PULSE", CompilePortStatement},
    {"PUSH", CompileExpressionStatement},
    {"PUT", CompileExpressionStatement},
    {"RANDOMIZE", CompileExpressionStatement},
    {"REMOVETOS", CompileRemoveTos},
    {"REPEAT", CompileRepeat},
    {"RETURN", CompileReturn},
    {"SLOWMODE", CompileConstantStatement},
    {"SYS", CompileSys},
    {"SYSCODE", CompileSyscode},
    {"TABLE", CompileTable},
    {"TOG", CompilePortStatement},
    {"UNTIL", CompileUntil},
    {"WAIT", CompileWait},
    {"WEND", CompileWend},
    {"WHILE", CompileWhile},
};
static_assert(std::is_sorted(std::begin(kKeywords), std::end(kKeywords),
                             [](const KeywordHandler& a, const KeywordHandler& b) { return a.keyword < b.keyword; }));

// The hints that propose a keyword for a mistyped one know every keyword.
constexpr bool IsStatementWord(std::string_view word) {
    for (std::string_view known : kStatementWords)
        if (known == word) return true;
    return false;
}
static_assert(std::all_of(std::begin(kKeywords), std::end(kKeywords),
                          [](const KeywordHandler& k) { return k.keyword == "?" || IsStatementWord(k.keyword); }));

// A statement's first word is compared only with the few keywords of its
// first character, and with those only when the lengths agree, instead of
// hashing every word. "?" is the one keyword that begins with no letter.
constexpr auto kKeywordParts =
    IndexByFirstLetter(std::span<const KeywordHandler>(kKeywords), [](const KeywordHandler& k) { return k.keyword; });
static_assert(kKeywordParts.others.size() == 1, "only \"?\" begins with no letter");

// The handler of the statement keyword, or null for any other word.
StatementHandler FindKeywordHandler(std::string_view word) {
    for (const KeywordHandler& k : kKeywordParts.PartOf(word))
        if (SameWord(k.keyword, word)) return k.handler;
    return nullptr;
}

// A statement that begins with no keyword failed: its first word may be a
// keyword mistyped (PRNIT), unless it is a name of the program or the
// statement assigns to it.
void HintIfMisspeltStatementWord(Compiler& c, int wordIndex) {
    const std::string_view word = c.reading.tokens[wordIndex];
    if (word.empty() || !IsUpperLetter(word[0]) || c.reading.tokens[wordIndex + 1] == "=") return;
    if (c.symbols.LookupIdentifier(word) != nullptr || c.symbols.FindLabelIndex(word) >= 0) return;
    if (const auto keyword = NearestStatementWord(word)) {
        const std::string offered[] = {std::string(*keyword)};
        PrintHint(c, SpanOfToken(c.reading, wordIndex), text::DidYouMean(*keyword), offered);
    }
}

bool IsProcedureKeyword(std::string_view k) {
    return k == "PROC" || k == "PROCEDURE" || k == "FUNC" || k == "FUNCTION";
}

// Statements that begin with no keyword.
After CompileWithoutKeyword(Compiler& c, int& index, StatementFrame& frame, std::string_view keyword) {
    if (keyword[0] == '#') return CompileLabelDefinition(c, index, frame, keyword);
    if (keyword == "@") return CompilePointerAssignment(c, index, frame, keyword);
    if (keyword == "ADD" || keyword == "SUB") return CompileAddSub(c, index, frame, keyword);
    if (IsProcedureKeyword(keyword))
        return c.features.procedures ? CompileProcedureDefinition(c, index, frame, keyword)
                                     : CompileUnavailableStatement(c, index, frame, keyword);
    if (keyword == "!")
        return c.features.inlineAssembler ? CompileAssemblerLine(c, index, frame, keyword)
                                          : CompileUnavailableStatement(c, index, frame, keyword);
    if (keyword == "INLASM") return CompileInlAsm(c, index, frame, keyword);
    if (c.reading.tokens[index] == "=") return CompileAssignment(c, index, frame, keyword);
    --index;
    if (index == frame.statementStart && IsEndOrElse(c.reading.tokens[index + 1]))
        return CompileImplicitGoto(c, index, frame, keyword);
    return CompileProcedureCall(c, index, frame, keyword);
}

// Reports what is left of a statement; an ELSE of a single-line IF starts
// its ELSE part instead. True when a statement follows that must be compiled.
bool CheckStatementEnd(Compiler& c, int& index, StatementFrame& frame) {
    for (;;) {
        const std::string_view token = c.reading.tokens[index];
        if (c.blocks.singleLineIfCount > 0 && token == "ELSE") {
            ++index;
            if (CompileElseBranch(c, index)) {
                frame.statementStart = index;
                return true;
            }
            continue;
        }
        if (!token.empty()) ReportError(c, "Anweisungsende statt '" + std::string(token) + "' erwartet", "", index);
        return false;
    }
}

}  // namespace

bool Expect(Compiler& c, int& index, std::string_view token, std::string_view context) {
    if (c.reading.tokens[index] != token) {
        ReportError(c, std::string(token) + " erwartet", context, index);
        return false;
    }
    ++index;
    return true;
}

// any statement this build leaves out
After CompileUnavailableStatement(Compiler& c, int& index, StatementFrame&, std::string_view keyword) {
    ReportError(c, "'" + std::string(keyword) + "' ist in dieser Version nicht verfuegbar", "", index);
    return After::kEndCheck;
}

void CompileStatement(Compiler& c, int& index) {
    StatementFrame frame;
    for (;;) {
        if (index >= c.reading.tokens.count() || c.reading.tokens[index].empty()) return;
        // The token list stays as it is until the next line is read.
        const std::string_view keyword = c.reading.tokens[index];
        c.reading.statementStart = index;
        ++index;
        After after = After::kEndCheck;
        if (c.blocks.tableOpen || c.blocks.sysOpen) {
            --index;
            ContinueDataBlock(c, index);
        } else {
            const StatementHandler handler = FindKeywordHandler(keyword);
            if (handler != nullptr) {
                after = handler(c, index, frame, keyword);
            } else {
                const int wordIndex = c.reading.statementStart;
                const std::uint32_t errorsBefore = c.errorCount;
                after = CompileWithoutKeyword(c, index, frame, keyword);
                if (c.errorCount != errorsBefore) HintIfMisspeltStatementWord(c, wordIndex);
            }
        }
        if (after == After::kRedispatch) continue;
        if (!CheckStatementEnd(c, index, frame)) return;
    }
}

}  // namespace velco
