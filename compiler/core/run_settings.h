// What the user chose on the command line for one run.
#pragma once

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
};

}  // namespace velco
