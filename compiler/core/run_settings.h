// What the user chose on the command line for one run.
#pragma once

#include <string>
#include <vector>

namespace velco {

enum class DiagnosticForm {
    kClassic,  // "Zeile N: message" on standard output, as always
    kGnu,      // "FILE:LINE[:COLUMN]: Fehler: message" on standard error
};

enum class SourceEncoding {
    kAuto,   // UTF-8 where a file is recognisably UTF-8, else code page 437
    kCp437,  // every file byte for byte
    kUtf8,   // every file as UTF-8
};

// What a run records of what it resolved, for the readers after it (the
// warnings of -W, the listing, the language server). Recording changes
// nothing that is compiled.
struct RecordChoice {
    bool names = false;   // every definition and resolved use of a name, every INCLUDE (Compiler::names)
    bool tokens = false;  // the tokens of every line read, with their columns (ListingNotes::words)
};

// What the columns of the gnu form count: characters (as VS Code's problem
// matchers and most editors count them) or bytes of the file as stored (as
// Vim's quickfix list does); they differ on lines of a UTF-8 file beyond ASCII.
enum class ColumnUnit {
    kCharacter,
    kByte,
};

struct RunSettings {
    DiagnosticForm diagnostics = DiagnosticForm::kClassic;
    ColumnUnit columns = ColumnUnit::kCharacter;  // --column-unit
    SourceEncoding encoding = SourceEncoding::kAuto;
    bool warnings = false;  // the extra warnings of -W
    bool listing = false;   // -l
    // -W records the names (its unused check reads them); the language
    // server records names and tokens.
    RecordChoice record;
    // Where the output goes and what is read from where (the command line's
    // -o, -I and --deps): by default the .dat beside the source and the
    // files a program names only where the language looks for them.
    std::string outputFile;                   // -o: the .dat's name and place, as given
    std::vector<std::string> includeFolders;  // -I: searched after the language's places, in order
    bool dependencies = false;                // --deps: make's dependency line in NAME.d beside the .dat
};

}  // namespace velco
