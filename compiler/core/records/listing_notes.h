// What the compiler notes while it compiles, for the listing (-l) and the
// language server: the source lines in the order they were read, where
// INCLUDE files begin and end, where the SYS bytes came from, the extent of
// every table and the parameters of every procedure, and on request the
// tokens of every line. Nothing here changes what is compiled; a run with
// neither a listing nor a caller that reads the notes keeps none of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "core/records/token_list.h"

namespace velco {

// One reading of a source line. A line that holds an INCLUDE is read again
// when its file resumes; that second reading is a line of its own here.
// A large program has tens of thousands of them: the fields are no wider
// than they need to be, and the text is kept by the notes (TextOf).
struct ListedLine {
    std::uint32_t file = 0;    // index into the run's SourceFiles
    std::uint32_t number = 0;  // line number in its own file, from 1
    // Statements are numbered through the run as the emitted spans count
    // them; the line's own come after this one.
    std::uint32_t statementsBefore = 0;
    std::uint32_t textStart = 0;   // where the notes keep the text
    std::uint16_t textLength = 0;  // a line is kept to a few hundred characters
    bool resumed = false;          // read again after an INCLUDE file ended
};

// The SYS bytes a reading added: from and to (not including) offsets in
// the SYS area.
struct SysLine {
    std::size_t reading = 0;
    std::size_t from = 0;
    std::size_t to = 0;
};

// Bytes of an S-record file: their place in the SYS area and the address
// the file gave the first of them.
struct SysOrigin {
    std::size_t offset = 0;
    std::uint16_t address = 0;
    std::string file;
};

struct TableExtent {
    std::string name;
    std::uint16_t start = 0;
    std::uint32_t end = 0;  // one past the last byte; start while the table is open
    int width = 2;
};

struct ProcedureNote {
    std::string name;
    std::vector<std::string> parameters;
};

// A token of a source line where it stands: the words the program names
// things by, for a caller that finds definitions and uses (the language server).
struct NotedToken {
    std::string text;      // as the tokenizer made it: words upper case, strings in quotes, empty at a statement end
    std::uint32_t column;  // 1-based character of the line
};

struct NotedLine {
    int file = 0;
    std::uint32_t number = 0;
    std::vector<NotedToken> tokens;
};

class ListingNotes {
public:
    // The tokens of every line read, noted only when asked for (a line read
    // again after an INCLUDE is noted once).
    bool keepWords = false;
    void AddWords(int file, std::uint32_t number, const TokenList& tokens);
    const std::vector<NotedLine>& words() const { return words_; }

    // A line about to be compiled (resumed: the line of an INCLUDE, read
    // again as its file resumes); its text is copied, up to 65 535 characters.
    void BeginLine(int file, std::uint32_t number, std::string_view text, bool resumed, std::size_t sysStart,
                   std::uint32_t statementsBefore);
    const std::vector<ListedLine>& lines() const { return lines_; }
    std::string_view TextOf(const ListedLine& line) const {
        return {textBlocks_[line.textStart / kTextBlockSize].get() + line.textStart % kTextBlockSize, line.textLength};
    }
    // The reading of the line that holds the statement of that number.
    std::size_t LineOfStatement(std::uint32_t statement) const;
    // The same, walking on from the reading of an earlier statement: who asks
    // for the statements in order finds each next to the last.
    std::size_t LineOfStatementFrom(std::size_t reading, std::uint32_t statement) const;

    // The readings that added SYS bytes, in order, for a SYS area of that
    // size at the end of the run.
    std::vector<SysLine> SysLines(std::size_t sysSize) const;

    void AddSysOrigin(SysOrigin origin) { sysOrigins_.push_back(std::move(origin)); }
    const std::vector<SysOrigin>& sysOrigins() const { return sysOrigins_; }

    void OpenTable(std::string name, std::uint16_t start, int width);
    // The data of the newest table reaches up to (not including) the address.
    void ExtendTable(std::uint32_t end);
    const std::vector<TableExtent>& tables() const { return tables_; }

    // The label a statement wrote for the address operand at that place of
    // the image (GOTO WEITER), so that the listing names that label and not
    // another one at the same address.
    void NoteLabelOperand(std::uint16_t operandAddress, std::string_view label) {
        labelOperands_.push_back(
            {operandAddress, static_cast<std::uint32_t>(labelText_.size()), static_cast<std::uint32_t>(label.size())});
        labelText_.append(label);
    }
    // The label written for the operand at that place; empty when none was.
    // The notes come in the order of the code, but for code that was moved;
    // they are put in order once, at the first look.
    std::string_view LabelOfOperand(std::uint32_t operandAddress) const;

    void AddProcedure(ProcedureNote note) { procedures_.push_back(std::move(note)); }
    const std::vector<ProcedureNote>& procedures() const { return procedures_; }

    // Entries of the symbol list that are there before the program's first
    // line (the predefined names): the listing shows only the program's own.
    std::size_t predefinedEntries = 0;

private:
    // The names one after the other in one text, so that a note is three
    // numbers and no string of its own: a program has thousands of jumps.
    struct LabelOperand {
        std::uint32_t address;
        std::uint32_t start;  // in labelText_
        std::uint32_t length;
    };
    mutable std::vector<LabelOperand> labelOperands_;
    std::string labelText_;
    mutable bool labelOperandsSorted_ = false;
    // Lines by the thousand, their texts in large blocks that never move; a
    // text lies in one block, at textStart counted through all of them.
    static constexpr std::size_t kTextBlockSize = std::size_t{64} * 1024;
    std::vector<ListedLine> lines_;
    // Blocks of plain room, filled from the front: a line's text is one copy.
    std::vector<std::unique_ptr<char[]>> textBlocks_;
    std::size_t lastBlockUsed_ = 0;
    // The readings at which the count of SYS bytes had changed, with the
    // count: most lines add none, so a line does not carry the count.
    struct SysCount {
        std::size_t reading = 0;
        std::size_t count = 0;
    };
    std::vector<SysCount> sysCounts_;
    std::vector<NotedLine> words_;
    std::vector<SysOrigin> sysOrigins_;
    std::vector<TableExtent> tables_;
    std::vector<ProcedureNote> procedures_;
};

}  // namespace velco
