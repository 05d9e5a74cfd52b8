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

struct RunSettings {
    DiagnosticForm diagnostics = DiagnosticForm::kClassic;
    SourceEncoding encoding = SourceEncoding::kAuto;
    bool warnings = false;  // the extra warnings of -W
    bool listing = false;   // -l
};

}  // namespace velco
