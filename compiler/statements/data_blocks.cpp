// TABLE and SYSCODE: labelled data in the byte code, and machine code for
// the SYS area, given in rows up to an end word or read from a file.
#include "core/compiler_context.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/records/emitted_spans.h"
#include "core/text/text_rules.h"
#include "source/constants.h"
#include "statements/data_blocks.h"
#include "statements/constant_warnings.h"
#include "statements/data_files.h"
#include "statements/handlers.h"
#include "symbols/labels.h"

namespace velco {
namespace {

bool IsString(std::string_view token) { return !token.empty() && token[0] == '"'; }

// A string closes the statement when only the separator or ELSE follows.
bool IsLastToken(const ReadingPosition& reading, int index) { return IsEndOrElse(reading.tokens[index + 1]); }

// Closes the block when an end word stands at the index; true if it did.
bool TakeEndWord(Compiler& c, int& index, std::string_view word1, std::string_view word2, std::string_view afterEnd1,
                 std::string_view afterEnd2) {
    const std::string_view token = c.reading.tokens[index];
    if (token == word1 || token == word2) {
        ++index;
        return true;
    }
    if (token == "END" && (c.reading.tokens[index + 1] == afterEnd1 || c.reading.tokens[index + 1] == afterEnd2)) {
        index += 2;
        return true;
    }
    return false;
}

// Where a TABLE's values go, as the -W warnings name it ("BYTE-Tabelle 'T'").
std::string TableRoom(std::string_view name, int width) {
    return (width == 1 ? "BYTE-Tabelle '" : "WORD-Tabelle '") + std::string(name) + "'";
}

void ContinueTable(Compiler& c, int& index) {
    TableRow(c, index, c.blocks.tableWidth, c.blocks.tableRoom);
    if (c.notes) c.notes->ExtendTable(c.output.image.emitAddress());
    if (IsStatementEnd(c.reading.tokens[index])) {
        c.blocks.tableOpen = true;
    } else if (TakeEndWord(c, index, "TABEND", "ENDTAB", "TAB", "TABLE")) {
        c.blocks.tableOpen = false;
    } else {
        ReportError(c, "Konstante oder TABEND statt '" + std::string(c.reading.tokens[index]) + "' erwartet", "TABLE",
                    index);
    }
}

void ContinueSyscode(Compiler& c, int& index) {
    std::uint16_t value = 0;
    for (int first = index; ParseConstant(c, index, value, false); first = index) {
        WarnIfStoredValueCut(c, first, index, 1, "ein SYSCODE-Byte");
        c.output.sysBytes += static_cast<char>(value & 0xFF);
        if (c.reading.tokens[index] == ",") ++index;
    }
    if (IsStatementEnd(c.reading.tokens[index])) {
        c.blocks.sysOpen = true;
    } else if (TakeEndWord(c, index, "SYSEND", "ENDSYS", "SYS", "SYSCODE")) {
        c.blocks.sysOpen = false;
    } else {
        ReportError(c, "Konstante oder SYSEND statt '" + std::string(c.reading.tokens[index]) + "' erwartet", "SYSCODE",
                    index);
    }
}

}  // namespace

void TableRow(Compiler& c, int& index, int width, std::string_view room) {
    const SpanKindScope tableData(c, SpanKind::kTableData);
    for (;;) {
        std::uint16_t value = 0;
        const int first = index;
        if (ParseConstant(c, index, value, false)) {
            WarnIfStoredValueCut(c, first, index, width, room);
            if (width == 2) EmitByte(c, value >> 8);
            EmitByte(c, value & 0xFF);
        } else if (IsString(c.reading.tokens[index])) {
            std::string text(StripQuotes(c.reading.tokens[index]));
            if (width == 2 && text.size() % 2 != 0) text += '\0';
            EmitBytes(c, text);
            ++index;
        } else {
            return;
        }
        if (c.reading.tokens[index] == ",") ++index;
    }
}

void ContinueDataBlock(Compiler& c, int& index) {
    if (c.blocks.tableOpen)
        ContinueTable(c, index);
    else
        ContinueSyscode(c, index);
}

// TABLE label [BYTE|WORD] ("file" | row ... TABEND|ENDTAB|END TAB|END TABLE)
After CompileTable(Compiler& c, int& index, StatementFrame&, std::string_view) {
    const std::string_view name = c.reading.tokens[index];
    if (!CheckNewLabelOrReport(c, name, "TABLE", index)) return After::kEndCheck;
    ++index;
    DefineLabel(c, name);
    c.blocks.tableWidth = 2;
    if (c.reading.tokens[index] == "BYTE") {
        ++index;
        c.blocks.tableWidth = 1;
    } else if (c.reading.tokens[index] == "WORD") {
        ++index;
    }
    // Written once here, not for every row of the block.
    c.blocks.tableRoom = TableRoom(name, c.blocks.tableWidth);
    if (c.notes) c.notes->OpenTable(std::string(name), c.output.image.emitAddress(), c.blocks.tableWidth);
    if (IsString(c.reading.tokens[index]) && IsLastToken(c.reading, index)) {
        const std::string fileName(StripQuotes(c.reading.tokens[index]));
        ++index;
        const std::string message =
            LoadTableFile(c, fileName, c.blocks.tableWidth, c.blocks.tableRoom, SpanOfToken(c.reading, index - 1));
        if (c.notes) c.notes->ExtendTable(c.output.image.emitAddress());
        if (!message.empty()) ReportErrorAbout(c, index - 1, message, "", index);
        return After::kEndCheck;
    }
    ContinueTable(c, index);
    return After::kEndCheck;
}

// SYSCODE ("file" | bytes ... SYSEND|ENDSYS|END SYS|END SYSCODE)
After CompileSyscode(Compiler& c, int& index, StatementFrame&, std::string_view) {
    if (!c.output.sysBytes.empty())
        PrintCountedLine(c, "mehr als ein SYSCODE-Bereich nicht erlaubt",
                         SpanOfToken(c.reading, c.reading.statementStart));
    if (IsString(c.reading.tokens[index]) && IsLastToken(c.reading, index)) {
        const std::string fileName(StripQuotes(c.reading.tokens[index]));
        ++index;
        const std::string message = LoadS19File(c, fileName);
        if (!message.empty()) ReportErrorAbout(c, index - 1, message, "", index);
        return After::kEndCheck;
    }
    ContinueSyscode(c, index);
    return After::kEndCheck;
}

}  // namespace velco
