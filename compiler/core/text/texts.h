// Every text velco shows beyond the classic messages of the statements:
// the help, the version line, option errors, the parts of the gnu form of
// diagnostics, the -W warnings and the messages of UTF-8 sources and of the
// SYS area. They are kept here, together, so that they can be found, quoted
// and translated as one.
#pragma once

#include <string>
#include <string_view>

#include "core/text/hex_digits.h"

namespace velco::text {

// Command line ---------------------------------------------------------------

// The line after "Aufruf: VELCO datei.bas" and after an option error;
// `program` is "velco" or "velco084".
inline std::string HelpHint(std::string_view program) { return "Optionen: " + std::string(program) + " --help"; }

inline std::string UnknownOption(std::string_view word) { return "unbekannte Option '" + std::string(word) + "'"; }

// -o or -I as the last word, without the path it needs.
inline std::string MissingOptionValue(std::string_view word) { return "Option '" + std::string(word) + "' ohne Wert"; }

inline std::string HelpText(std::string_view program) {
    const std::string p(program);
    return p +
        " - BASIC-Compiler fuer Veltrix-Boards (68HC08)\n"
        "\n"
        "Aufruf: " +
        p +
        " [OPTIONEN] [--] datei.bas\n"
        "\n"
        "Uebersetzt datei.bas und die Dateien, die es mit INCLUDE, TABLE und\n"
        "SYSCODE einbindet, in die Datei datei.dat neben der Quelldatei.\n"
        "\n"
        "Optionen:\n"
        "  -h, --help               diese Hilfe zeigen\n"
        "      --version            Version und Ausgabe des Compilers zeigen\n"
        "  -l, --listing            auch datei.lst schreiben (jede Zeile mit Adresse, Bytes\n"
        "                           und Byte-Code, SYS-Bereich, Symbole, RAM-Belegung) und\n"
        "                           datei.sym (NAME = $ADRESSE) fuer den Disassembler\n"
        "  -W, --warnings           zusaetzliche Warnungen: Zeichenkette ohne\n"
        "                           schliessendes Anfuehrungszeichen, Konstante, die\n"
        "                           nicht in BIT, BYTE, WORD oder den Port passt, Zahl\n"
        "                           statt Name bei BAUD, UTF-8-Datei als Codepage 437\n"
        "                           gelesen, definierte, aber nie benutzte Namen, Werte,\n"
        "                           die der Compiler kuerzt (Tabellen, SYSCODE, DB, DW,\n"
        "                           mehr als 16 Bit, FOR-Grenzen)\n"
        "      --diagnostics=FORM   Form der Fehlermeldungen:\n"
        "                             classic  \"Zeile N: ...\" auf der Standardausgabe (Vorgabe)\n"
        "                             gnu      \"DATEI:ZEILE:SPALTE: Fehler: ...\" auf der\n"
        "                                      Standardfehlerausgabe, mit der Datei und Zeile\n"
        "                                      auch in INCLUDE-Dateien (fuer Editoren)\n"
        "      --column-unit=ART    was die Spalten der Form gnu zaehlen:\n"
        "                             char     Zeichen der Zeile (Vorgabe; VS Code)\n"
        "                             byte     Bytes der Zeile in UTF-8 (Vim)\n"
        "      --encoding=KODIERUNG Zeichensatz der Quell- und Tabellendateien:\n"
        "                             auto     UTF-8, wenn die Datei mit der UTF-8-Marke\n"
        "                                      beginnt oder gueltiges UTF-8 mit Zeichen\n"
        "                                      jenseits von ASCII ist, die nicht alle wie\n"
        "                                      Bytepaare der Codepage 437 aussehen; sonst\n"
        "                                      Codepage 437 (Vorgabe)\n"
        "                             cp437    jede Datei Byte fuer Byte\n"
        "                             utf-8    jede Datei als UTF-8; fehlende Zeichen sind Fehler\n"
        "  -o DATEI                 die .dat-Datei unter diesem Namen schreiben; .lst, .sym\n"
        "                           und .d bekommen ihren Ordner und Namen\n"
        "  -I ORDNER                Dateien von INCLUDE, TABLE und SYSCODE auch in ORDNER\n"
        "                           suchen, nach den Orten der Sprache (mehrfach moeglich)\n"
        "      --deps               auch datei.d schreiben: die Abhaengigkeiten fuer make\n"
        "      --project            das Hauptprogramm uebersetzen, das die naechste Datei\n"
        "                           .velco im Ordner von datei.bas oder darueber nennt\n"
        "      --reformat           datei.bas nicht uebersetzen, sondern im einen Layout\n"
        "                           ausgeben (Schluesselwoerter gross, Bloecke eingerueckt,\n"
        "                           Leerzeichen um Operatoren und nach Kommas)\n"
        "  -i, --in-place           mit --reformat: die Datei selbst neu schreiben\n"
        "  --                       Ende der Optionen (fuer Dateinamen mit '-')\n"
        "\n"
        "Beispiel:\n"
        "  " +
        p +
        " blink.bas\n"
        "  " +
        p +
        " -W --diagnostics=gnu projekt/main.bas\n"
        "  " +
        p +
        " -l blink.bas\n"
        "  " +
        p + " --reformat -i blink.bas\n";
}

// Version lines of the two builds.
inline constexpr std::string_view kVersionFull = "velco 0.91 (vollstaendiger Compiler)";
inline constexpr std::string_view kVersionReduced = "velco084 0.84 (reduzierter Compiler)";
inline constexpr std::string_view kVersionReduced8086 = "velco084 0.84 (reduzierter Compiler fuer 8086)";

// An output file that cannot be written, in the gnu form: its name as it is
// on disk and the system's reason.
inline std::string FileNotWritten(std::string_view shownName, std::string_view reason) {
    return "Datei '" + std::string(shownName) + "' konnte nicht geschrieben werden: " + std::string(reason);
}

// Data files ------------------------------------------------------------------

// An S-record file whose data would not fit into the 64 KB address space.
inline std::string SysAreaTooLarge(std::string_view fileName) {
    return "mehr als 65536 SYS-Bytes in Datei '" + std::string(fileName) + "'";
}

// UTF-8 sources ---------------------------------------------------------------

// "U+00E4": a character named by its code.
inline std::string CharacterCode(char32_t c) {
    std::string text = "U+";
    AppendHexDigits(text, c, HexWidth(c, 4));
    return text;
}

inline std::string MissingCharacter(char32_t c) {
    return "Zeichen " + CharacterCode(c) + " gibt es in Codepage 437 nicht";
}

inline std::string InvalidUtf8(unsigned char byte) { return "ungueltiges UTF-8 (Byte $" + HexDigits(byte, 2) + ")"; }

inline std::string InFile(std::string_view message, std::string_view fileName) {
    return std::string(message) + " in Datei '" + std::string(fileName) + "'";
}

// The -W warning for a file that is valid UTF-8 but holds a character the
// board lacks, and so is read byte for byte.
inline std::string Utf8ReadAsCp437(std::string_view fileName, char32_t c) {
    return "Datei '" + std::string(fileName) + "' sieht nach UTF-8 aus, wird aber als Codepage 437 gelesen (" +
        MissingCharacter(c) + ")";
}

// Warnings of -W ---------------------------------------------------------------

inline constexpr std::string_view kUnclosedString = "Zeichenkette ohne schliessendes Anfuehrungszeichen";

inline std::string UnusedName(std::string_view name) {
    return "'" + std::string(name) + "' ist definiert, wird aber nicht benutzt";
}

// `type` is the declared type of the target ("BYTE", "BIT", "WORD").
inline std::string ConstantOutOfRange(std::string_view written, std::string_view target, std::string_view type) {
    return "Konstante " + std::string(written) + " passt nicht in " + std::string(type) + " '" + std::string(target) +
        "'";
}

// A constant stored in a byte or a word it does not fit; `room` says where
// ("BYTE-Tabelle 'T'", "ein SYSCODE-Byte"), `stored` what is kept.
inline std::string ValueCut(std::string_view written, std::string_view room, std::string_view stored) {
    return "Konstante " + std::string(written) + " passt nicht in " + std::string(room) + ", gespeichert wird " +
        std::string(stored);
}

// A constant the compiler reduces to 16 bits.
inline std::string ConstantBeyond16Bits(std::string_view written, std::string_view value) {
    return "Konstante " + std::string(written) + " hat mehr als 16 Bit, gerechnet wird mit " + std::string(value);
}

// A FOR bound beyond what the loop's counter holds.
inline std::string ForBoundOutOfRange(std::string_view written, std::string_view type, std::string_view counter) {
    return "FOR-Grenze " + std::string(written) + " passt nicht in " + std::string(type) + " '" + std::string(counter) +
        "'";
}

inline std::string PlainNumberForCode(std::string_view keyword, std::string_view number, std::string_view name) {
    return std::string(keyword) + " mit der Zahl " + std::string(number) + " statt eines Namens, gemeint ist wohl " +
        std::string(name);
}

// Hints: in the gnu form after the error they belong to -------------------------

// "A", "A oder B", "A, B oder C".
inline std::string Alternatives(const std::string* names, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += i + 1 == count ? " oder " : ", ";
        text += names[i];
    }
    return text;
}

inline std::string DidYouMean(std::string_view alternatives) {
    return "Meinten Sie " + std::string(alternatives) + "?";
}

inline std::string NeitherVariableNorLabel(std::string_view name, std::string_view alternatives) {
    std::string text = "'" + std::string(name) + "' ist weder Variable noch Label";
    if (alternatives.empty())
        return text + " - mit DEFINE " + std::string(name) + " BYTE anlegen oder als Label #" + std::string(name) +
            " setzen";
    return text + " - meinten Sie " + std::string(alternatives) + "?";
}

inline constexpr std::string_view kEndIfOnSingleLineIf =
    "ein IF mit Anweisungen hinter THEN endet mit seiner Zeile und braucht kein END IF - END IF streichen "
    "oder die Anweisungen hinter THEN in eigene Zeilen schreiben";

// `keyword` is GOTO, GOSUB, ON..GOTO or ON..GOSUB.
inline std::string MissingJumpTarget(std::string_view keyword) {
    return "hinter " + std::string(keyword) +
        " fehlt das Sprungziel - den Namen eines Labels schreiben, etwa WEITER fuer #WEITER";
}

// Diagnostics in the gnu form ------------------------------------------------

inline constexpr std::string_view kGnuError = "Fehler: ";
inline constexpr std::string_view kGnuWarning = "Warnung: ";
inline constexpr std::string_view kGnuHint = "Hinweis: ";
// Lines that belong to no source line begin with the program's name
// ("velco: ", "velco084: ").
inline std::string GnuProgram(std::string_view program) { return std::string(program) + ": "; }

}  // namespace velco::text
