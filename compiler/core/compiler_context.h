// The compiler-wide state of one run of the BASIC compiler.
//
// The compiler makes one pass over the source and emits byte code as it
// parses. Everything a statement handler may read or change lives in this
// one object, which every handler receives; there are no globals.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/records/emitted_spans.h"
#include "core/records/listing_notes.h"
#include "core/records/name_index.h"
#include "core/code/program_image.h"
#include "core/run_settings.h"
#include "core/records/source_position.h"
#include "core/records/symbol_list.h"
#include "core/records/token_list.h"

namespace velco {

class FileSystem;  // the file access, from the source layer

// What a build of the compiler offers. The full build has everything; the
// reduced build (Reduced()) has none of these.
struct Features {
    bool procedures = true;       // PROCEDURE, FUNCTION and their ends
    bool inlineAssembler = true;  // "!" lines, and with them relative label references
    bool sysLabels = true;        // SYS and SYS( ) with a label instead of a constant address
    bool kirvaOption = true;      // OPTION KIRVA
    // A jump target not found is a "Sprungziel"; without this a "Label".
    bool jumpTargetWording = true;

    static constexpr Features Reduced() { return {false, false, false, false, false}; }
};

// The firmware variant the byte code is made for, chosen by OPTION. Only
// constant pushes, the PRINT line end and REMOVETOS depend on it.
enum class Dialect {
    kClassic,    // the board's classic interpreter: every constant as a word, strings for line ends
    kStandard,   // the compiler's own dialect: short forms for small constants
    kShortPush,  // the variants whose one-byte push takes any constant's low byte
};

enum class DiagnosticKind : std::uint8_t {
    kError,
    kWarning,
    // A line of help after the error it belongs to: never counted, only in
    // the gnu form and for callers such as the language server.
    kHint,
};

// One error, warning or hint as the compiler reports it, for a caller that
// wants the diagnostics as values (the language server) beside the printed
// lines. The hints of an error come right after it.
struct DiagnosticEvent {
    DiagnosticKind kind = DiagnosticKind::kError;
    SourcePosition where;   // where.file is -1 for a line about the whole run; where.column is token.column
    TokenSpan token;        // the token it is about; token.column 0 for the line as a whole
    std::string_view text;  // the message as the gnu form prints it after "Fehler: "
    // What the text offers to write instead of the token ("Meinten Sie
    // PRINT?": PRINT), for an editor's quick fixes; code page 437.
    std::span<const std::string> replacements;
};

// Where the compiler is reading: the file, the line and the token. The
// driver moves it line by line; the tokenizer fills the line's tokens;
// statement handlers move the token index and read the tokens.
struct ReadingPosition {
    std::string currentFile;         // file being read now
    std::uint64_t filePosition = 0;  // offset of the line being compiled
    std::uint32_t lineNumber = 1;    // lines read so far, across every file
    bool isMainFile = true;
    // The file being read (index into Compiler::sourceFiles) and the line in it.
    int currentSource = -1;
    std::uint32_t currentFileLine = 1;
    // Where each character of the current line begins in the file's bytes
    // of that line, and where the last one ends, where a character may take
    // more than one byte (a UTF-8 file); empty when each takes one. The byte
    // columns of diagnostics are read from it.
    std::vector<std::uint32_t> lineByteStarts;
    TokenList tokens;  // of the current line
    int tokenIndex = 0;
    // The token the statement being compiled begins with: records of open
    // structures point at it.
    int statementStart = 0;
};

// An INCLUDE statement names the file; the driver switches to it right
// after the statement and, when it ends, comes back to the rest of the line.
struct IncludeState {
    bool pending = false;  // a file named by the statement just compiled, not yet opened
    std::string file;
    int depth = 0;  // files open inside the main file
};

// The blocks open at the current line beyond those of the symbol list's
// records: IF levels, and the TABLE or SYSCODE block whose lines are data.
struct OpenBlocks {
    int ifLevel = 0;
    int singleLineIfCount = 0;
    std::string tableRoom;  // the TABLE being filled as the -W warnings name it
    bool tableOpen = false;
    bool sysOpen = false;
    int tableWidth = 2;
};

// What the program becomes: the image of its program memory, which
// statement emitted which bytes, the SYS bytes and the RAM its variables take.
struct ProgramOutput {
    ProgramImage image;
    EmittedSpans spans;
    std::string sysBytes;
    std::uint32_t ramBytesUsed = 0;
};

struct Compiler {
    Compiler(std::ostream& out, FileSystem& files, Features features = {})
        : out(out), diagnostics(&out), files(files), features(features) {}

    // The run's surroundings: where text goes, the files, the build, the settings.
    std::ostream& out;          // code page 437 text: banner, reports, classic diagnostics
    std::ostream* diagnostics;  // where diagnostic lines go: `out`, or standard error in the gnu form
    FileSystem& files;
    Features features;
    RunSettings settings;
    std::string programName = "velco";  // names the lines of no source line in the gnu form
    // Called with every diagnostic line as it is printed; empty for the command line.
    std::function<void(const DiagnosticEvent&)> onDiagnostic;

    std::string sourceFile;  // main source file, upper case
    ReadingPosition reading;
    IncludeState include;
    OpenBlocks blocks;
    ProgramOutput output;

    Dialect dialect = Dialect::kStandard;
    SymbolList symbols;

    // What the readers after the run take: the files read, the names, the notes.
    SourceFiles sourceFiles;
    // The TABLE and S-record files the program read, as named (for the
    // dependency file).
    std::vector<std::string> dataFilesRead;
    // Files found to be UTF-8 (true) or code page 437 (false), by name, so
    // that each is looked through once however often it is read.
    std::map<std::string, bool> readsAsUtf8;
    // Where names are defined and mentioned (recorded on request).
    NameIndex names;
    // What the listing and the language server read after the run; null
    // when nobody will (no -l, no in-process caller that attached notes).
    ListingNotes* notes = nullptr;

    std::uint32_t errorCount = 0;
    int exitStatus = 255;

    // -W: the column of the constant on the current line that a warning
    // about its target named already, so that the expression compiler adds
    // none of its own; 0 for none.
    std::uint32_t constantWarnedAt = 0;
};

// The current statement's line: where diagnostics and new list entries point.
inline SourcePosition Here(const ReadingPosition& reading) {
    return SourcePosition{reading.lineNumber, reading.currentSource, reading.currentFileLine, 0};
}
inline SourcePosition Here(const Compiler& c) { return Here(c.reading); }

// Thrown after one of the fatal messages has been printed; the driver's one
// exit path catches it and ends the run with status 255.
struct FatalStop {};

}  // namespace velco
