// Recognising a statement by its first token and checking that it ended.
#include <string_view>
#include <unordered_map>

#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "statements/handlers.h"

namespace velco {
namespace {

struct KeywordHandler {
    std::string_view keyword;
    StatementHandler handler;
};

// Statement keywords and their handlers; each keyword occurs once.
constexpr KeywordHandler kKeywords[] = {
    {"PRINT", CompilePrint},
    {"?", CompilePrint},
    {"SYSCODE", CompileSyscode},
    {"TABLE", CompileTable},
    {"PAUSE", CompileExpressionStatement},
    {"ON", CompileOn},
    {"TOG", CompilePortStatement},
    {"PULSE", CompilePortStatement},
    {"DEACT", CompilePortStatement},
    {"INPUT", CompileStoreStatement},
    {"GET", CompileStoreStatement},
    {"REMOVETOS", CompileRemoveTos},
    {"PUT", CompileExpressionStatement},
    {"RANDOMIZE", CompileExpressionStatement},
    {"HANDSHAKE", CompileConstantStatement},
    {"INTERRUPT", CompileInterrupt},
    {"BAUD", CompileConstantStatement},
    {"WAIT", CompileWait},
    {"BEEP", CompileBeep},
    {"PUSH", CompileExpressionStatement},
    {"POP", CompileStoreStatement},
    {"WHILE", CompileWhile},
    {"WEND", CompileWend},
    {"FOR", CompileFor},
    {"NEXT", CompileNext},
    {"DBNZ", CompileDbnz},
    {"GOTO", CompileGotoGosub},
    {"GOSUB", CompileGotoGosub},
    {"IF", CompileIf},
    {"ELSEIF", CompileElseIf},
    {"ELSE", CompileElse},
    {"ENDIF", CompileEndIf},
    {"END", CompileEndWord},
    {"ENDFUNC", CompileProcedureEnd},
    {"ENDPROC", CompileProcedureEnd},
    {"SYS", CompileSys},
    {"SLOWMODE", CompileConstantStatement},
    {"RETURN", CompileReturn},
    {"LOOKTAB", CompileLookTab},
    {"OPEN#", CompileFileStatement},
    {"CLOSE#", CompileFileStatement},
    {"PRINT#", CompileFileStatement},
    {"INPUT#", CompileFileStatement},
    {"REPEAT", CompileRepeat},
    {"UNTIL", CompileUntil},
    {"DEFINE", CompileDefine},
    {"DIM", CompileDefine},
    {"OPTION", CompileOption},
    {"INCLUDE", CompileInclude},
};

// Every keyword occurs once, so a hash lookup finds what the ordered search finds.
const std::unordered_map<std::string_view, StatementHandler>& KeywordMap() {
    static const auto* map = [] {
        auto* m = new std::unordered_map<std::string_view, StatementHandler>();
        for (const KeywordHandler& k : kKeywords) m->try_emplace(k.keyword, k.handler);
        return m;
    }();
    return *map;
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
        return c.features.reduced ? CompileUnavailableStatement(c, index, frame, keyword)
                                  : CompileProcedureDefinition(c, index, frame, keyword);
    if (keyword == "!")
        return c.features.reduced ? CompileUnavailableStatement(c, index, frame, keyword)
                                  : CompileAssemblerLine(c, index, frame, keyword);
    if (keyword == "INLASM") return CompileInlAsm(c, index, frame, keyword);
    if (c.tokens[index] == "=") return CompileAssignment(c, index, frame, keyword);
    --index;
    if (index == frame.statementStart && IsEndOrElse(c.tokens[index + 1]))
        return CompileImplicitGoto(c, index, frame, keyword);
    return CompileProcedureCall(c, index, frame, keyword);
}

// Reports what is left of a statement; an ELSE of a single-line IF starts
// its ELSE part instead. True when a statement follows that must be compiled.
bool CheckStatementEnd(Compiler& c, int& index, StatementFrame& frame) {
    for (;;) {
        const std::string_view token = c.tokens[index];
        if (c.singleLineIfCount > 0 && token == "ELSE") {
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
    if (c.tokens[index] != token) {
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
        if (index >= c.tokens.count() || c.tokens[index].empty()) return;
        // The token list stays as it is until the next line is read.
        const std::string_view keyword = c.tokens[index];
        ++index;
        After after = After::kEndCheck;
        if (c.tableBlockOpen || c.sysBlockOpen) {
            --index;
            ContinueDataBlock(c, index);
        } else {
            const auto& map = KeywordMap();
            const auto it = map.find(keyword);
            after = it != map.end() ? it->second(c, index, frame, keyword)
                                    : CompileWithoutKeyword(c, index, frame, keyword);
        }
        if (after == After::kRedispatch) continue;
        if (!CheckStatementEnd(c, index, frame)) return;
    }
}

}  // namespace velco
