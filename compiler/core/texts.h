// Every text velco shows beyond the classic messages of the statements:
// the help, the version line, option errors, the parts of the gnu form of
// diagnostics, the -W warnings and the messages of UTF-8 sources and of the
// SYS area. They are kept here, together, so that they can be found, quoted
// and translated as one.
#pragma once

#include <string>
#include <string_view>

namespace velco::text {

// Command line ---------------------------------------------------------------

// The line after "Aufruf: VELCO datei.bas" and after an option error;
// `program` is "velco" or "velco084".
inline std::string HelpHint(std::string_view program) { return "Optionen: " + std::string(program) + " --help"; }

inline std::string UnknownOption(std::string_view word) {
    return "unbekannte Option '" + std::string(word) + "'";
}

inline std::string HelpText(std::string_view program) {
    const std::string p(program);
    return p + " - BASIC-Compiler fuer Veltrix-Boards (68HC08)\n"
               "\n"
               "Aufruf: " + p + " [OPTIONEN] [--] datei.bas\n"
               "\n"
               "Uebersetzt datei.bas und die Dateien, die es mit INCLUDE, TABLE und\n"
               "SYSCODE einbindet, in die Datei datei.dat neben der Quelldatei.\n"
               "\n"
               "Optionen:\n"
               "  -h, --help               diese Hilfe zeigen\n"
               "      --version            Version und Ausgabe des Compilers zeigen\n"
               "      --diagnostics=FORM   Form der Fehlermeldungen:\n"
               "                             classic  \"Zeile N: ...\" auf der Standardausgabe (Vorgabe)\n"
               "                             gnu      \"DATEI:ZEILE:SPALTE: Fehler: ...\" auf der\n"
               "                                      Standardfehlerausgabe, mit der Datei und Zeile\n"
               "                                      auch in INCLUDE-Dateien (fuer Editoren)\n"
               "  --                       Ende der Optionen (fuer Dateinamen mit '-')\n"
               "\n"
               "Beispiel:\n"
               "  " + p + " blink.bas\n"
               "  " + p + " --diagnostics=gnu projekt/main.bas\n";
}

// Version lines of the two builds.
inline constexpr std::string_view kVersionFull = "velco 0.91 (vollstaendiger Compiler)";
inline constexpr std::string_view kVersionReduced = "velco084 0.84 (reduzierter Compiler)";
inline constexpr std::string_view kVersionReduced8086 = "velco084 0.84 (reduzierter Compiler fuer 8086)";

// Data files ------------------------------------------------------------------

// An S-record file whose data would not fit into the 64 KB address space.
inline std::string SysAreaTooLarge(std::string_view fileName) {
    return "mehr als 65536 SYS-Bytes in Datei '" + std::string(fileName) + "'";
}

// Diagnostics in the gnu form ------------------------------------------------

inline constexpr std::string_view kGnuError = "Fehler: ";
inline constexpr std::string_view kGnuWarning = "Warnung: ";
// Lines that belong to no source line begin with the program's name.
inline constexpr std::string_view kGnuProgram = "velco: ";

}  // namespace velco::text
