// Every text korv shows, in code page 437 (the program's console code page).
// 0x81 is "ü", 0x84 "ä", 0x94 "ö", 0x9A "Ü", 0xE1 "ß".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace korv::text {

inline constexpr std::array<std::string_view, 13> kUsage = {
    "Disassembler f\x81r MC6808 - Version 1.2",
    "",
    "Aufruf: KORV BINAERDATEI [ORG-ADRESSE [START-ADRESSE]]",
    "",
    "Wobei BINAERDATEI der Name einer Datei ist, die den MC6808-Maschinencode",
    "enth\x84lt. ORG-ADRESSE ist die Adresse, an der das erste Byte der Datei in den",
    "Speicher geladen werden soll. START-ADRESSE gibt die Adresse an, an der die",
    "Disassemblierung beginnen soll. Die \x9A"
    "bergabe von ORG-ADRESSE und START-ADRESSE",
    "ist optional. Defaultm\x84\xE1ig ist ORG-ADRESSE sowie START-ADRESSE gleich $fd01.",
    "",
    "Zum Disassemblieren wird die Mnemonicdatei KORV.MNE im selben Verzeichnis,",
    "in dem auch KORV.EXE steht, ben\x94tigt.",
    "",
};

inline constexpr std::string_view kVersion = "korv 1.2 (Disassembler fuer MC6808)";

// What korv --help shows after the usage text: the options and the file
// formats.
inline constexpr std::array<std::string_view, 40> kOptions = {
    "Optionen (vor oder nach BINAERDATEI):",
    "  --list            die Disassemblierung auf die Standardausgabe schreiben,",
    "                    ohne Terminal; END-ADRESSE nach START-ADRESSE begrenzt sie",
    "  --analyse         mit --list: Code und Daten getrennt, mit Namen und",
    "                    Querverweisen (auch --analyze); ohne --list beginnt der",
    "                    Bildschirm mit der Ansicht mit Analyse",
    "  --asm             Quelltext fuer sdas6808 auf die Standardausgabe, aus dem",
    "                    sdas6808 und sdld6808 genau die geladenen Bytes machen",
    "  --entry ADRESSE   hier beginnt Code (auch mehrmals)",
    "  --info DATEI      Bereiche, Einsprungpunkte, Namen und Kommentare",
    "  --start ADRESSE   START-ADRESSE, ohne ORG-ADRESSE anzugeben",
    "  --format=FORMAT   bin (Binaerdatei), srec (Motorola S-Records), ihex",
    "                    (Intel HEX) oder dat (velco); ohne die Option wird das",
    "                    Format am Inhalt erkannt",
    "  --uprogbase ADR   .dat: UPROGBASE, die Adresse des BASIC-Codes; sein",
    "                    erstes Byte liegt bei ADR + 4",
    "  --symbols DATEI   Namen fuer Adressen, auch aus mehreren Dateien: NoICE von",
    "                    sdld6808 -j (DEF name 0xADRESSE), PROG.sym von velco",
    "                    (NAME = $ADRESSE), NAME EQU $ADRESSE, die Symboltabelle",
    "                    von sdas6808 -s und die Map von sdld6808 -m",
    "  --trace N         N Befehle ab START-ADRESSE ausfuehren (68HC08), je Befehl",
    "                    eine Zeile mit den Registern danach; am Ende der Zustand",
    "  --break ADRESSE   --trace haelt vor dem Befehl an ADRESSE an (mehrmals moeglich)",
    "  --reset           --trace beginnt am Reset-Vektor ($FFFE) statt an START-ADRESSE",
    "  --quiet           --trace schreibt nur den Zustand am Ende",
    "  --help            diese Hilfe",
    "  --version         die Version zeigen",
    "  --                beendet die Optionen",
    "",
    "Adressen ohne Praefix sind dezimal; hexadezimal mit $ oder 0x, dazu &h, &o, &b.",
    "Eine S-Record- oder Intel-HEX-Datei laedt jedes Byte an seine Adresse;",
    "ORG-ADRESSE verschiebt sie so, dass ihr niedrigstes Byte dort liegt.",
    "Eine .dat-Datei von velco laedt ihre SYS-Bytes ab ORG-ADRESSE (Vorgabe $fd01),",
    "ihren BASIC-Code nur mit --uprogbase.",
    "Aufruf mit --list: korv --list [OPTIONEN] BINAERDATEI [ORG-ADRESSE",
    "  [START-ADRESSE [END-ADRESSE]]]",
    "Im Bildschirm schaltet a oder Alt+A die Ansicht mit Analyse ein und aus.",
    "Aufruf mit --trace: korv --trace N [OPTIONEN] BINAERDATEI [ORG-ADRESSE",
    "  [START-ADRESSE]]; wo nichts geladen ist, liest der Prozessor 0.",
    "",
};

// The CPU core in the viewer.
inline constexpr std::string_view kNoCore = "kein Prozessor";
inline constexpr std::string_view kBreakpointSetBefore = "Haltepunkt bei $";
inline constexpr std::string_view kBreakpointSetAfter = " gesetzt";
inline constexpr std::string_view kBreakpointClearedAfter = " geloescht";
inline constexpr std::string_view kBreakpointsHeading = "Haltepunkte:";
inline constexpr std::string_view kNoBreakpoints = "keine Haltepunkte";
inline constexpr std::string_view kUnknownRegister = "unbekanntes Register: ";

// Start-up failures.
inline constexpr std::string_view kMnemonicFileMissingBefore = "Ich konnte die Datei ";
inline constexpr std::string_view kMnemonicFileMissingAfter = " mit dem Mnemonic-Code nicht finden!";
inline constexpr std::string_view kTooManyEntries = "Die Mnemonic-Datei enthaelt mehr als 256 Befehle!";
inline constexpr std::string_view kTooFewEntries = "Die Mnemonic-Datei enthaelt weniger als 256 Befehle!";
inline constexpr std::string_view kStackPageTooManyEntries =
    "Die Mnemonic-Datei enthaelt nach [9e] mehr als 256 Befehle!";
inline constexpr std::string_view kStackPageTooFewEntries =
    "Die Mnemonic-Datei enthaelt nach [9e] weniger als 256 Befehle!";
inline constexpr std::string_view kBadLineHeading = "Fehler in dieser Zeile der Mnemonic-Datei:";
inline constexpr std::string_view kCommentColumn = "Der Kommentar muss in Spalte 28 beginnen!";
// The line after each refusal of the mnemonic file: where the reading stopped.
inline constexpr std::string_view kMnemonicLineBefore = "Zeile ";
inline constexpr std::string_view kMnemonicLineOf = " der Datei ";
inline constexpr std::string_view kMnemonicFileEmptyBefore = "Die Datei ";
inline constexpr std::string_view kMnemonicFileEmptyAfter = " ist leer.";
// A file that does not fit below 0x10000, in the pieces around the name,
// the addresses and the size.
inline constexpr std::string_view kRangeFile = "Es wurde versucht den Inhalt der Datei ";
inline constexpr std::string_view kRangeInto = " in den Speicher ";
inline constexpr std::string_view kRangeFrom = "ab Adresse $";
inline constexpr std::string_view kRangeTo = " bis $";
inline constexpr std::string_view kRangeLoad = " zu laden. ";
inline constexpr std::string_view kRangeOutside = "Dieser Bereich liegt ausserhalb des gueltigen Adressraums der an ";
inline constexpr std::string_view kRangeSpace = "Adresse $0 beginnt und bis Adresse $ffff reicht. ";
inline constexpr std::string_view kRangeSize = "Bitte die Groesse der Datei (";
inline constexpr std::string_view kRangeOffset = ") und deren Offset im ";
inline constexpr std::string_view kRangeOrigin = "Speicher (Org=$";
inline constexpr std::string_view kRangeCheck = ") ueberpruefen.";
inline constexpr std::string_view kBinaryMissingBefore = "Ich konnte die Datei ";
inline constexpr std::string_view kBinaryMissingAfter = " nicht finden!";
inline constexpr std::string_view kInvalidAddressBefore = "ungueltige Adresse '";
inline constexpr std::string_view kInvalidAddressAfter = "'";
inline constexpr std::string_view kDecimalAddressHint =
    " - ohne $ oder 0x davor ist eine Adresse dezimal, hexadezimal ist z.B. $e000";
inline constexpr std::string_view kUnknownOptionBefore = "unbekannte Option ";
inline constexpr std::string_view kUnknownOptionAfter = " - korv --help zeigt die Optionen";
inline constexpr std::string_view kOptionValueMissingBefore = "Option ";
inline constexpr std::string_view kOptionValueMissingAfter = " braucht einen Dateinamen";
inline constexpr std::string_view kOptionCountMissingAfter = " braucht eine Anzahl";
inline constexpr std::string_view kOptionAddressMissingAfter = " braucht eine Adresse";
inline constexpr std::string_view kInvalidCountBefore = "ungueltige Anzahl '";
inline constexpr std::string_view kBinaryFileMissing = "BINAERDATEI fehlt - korv --help zeigt den Aufruf";
inline constexpr std::string_view kSymbolFileBefore = "Die Symboldatei ";
inline constexpr std::string_view kSymbolFileLine = " kann in Zeile ";
inline constexpr std::string_view kSymbolFileAfter = " nicht gelesen werden: ";
inline constexpr std::string_view kSymbolFileNotRegular = " ist keine gewoehnliche Datei und wird nicht gelesen.";
inline constexpr std::string_view kSymbolFileTooLarge = " ist groesser als 64 MB und wird nicht gelesen.";
inline constexpr std::string_view kSymbolLineForms =
    "erwartet wird NAME = $ADRESSE, NAME EQU $ADRESSE oder DEF NAME 0xADRESSE";
inline constexpr std::string_view kInfoFileBefore = "Fehler in der Info-Datei ";
inline constexpr std::string_view kInfoFileLine = ", Zeile ";
inline constexpr std::string_view kInfoUnknownBefore =
    "erwartet wird code, bytes, words, text, jumptable, entry, label oder comment statt '";
inline constexpr std::string_view kInfoAddressMissing = "die Adresse fehlt";
inline constexpr std::string_view kInfoRangeBackwards = "das Ende des Bereichs liegt vor seinem Anfang";
inline constexpr std::string_view kInfoTrailingBefore = "nach der Adresse steht noch '";
inline constexpr std::string_view kInfoBadNameBefore = "kein gueltiger Name: '";
inline constexpr std::string_view kInfoCommentMissing = "der Kommentar fehlt";
inline constexpr std::string_view kRecordErrorBefore = "Fehler in der Datei ";
inline constexpr std::string_view kRecordErrorLine = ", Zeile ";
inline constexpr std::string_view kRecordBroken = "kein gueltiger Datensatz";
inline constexpr std::string_view kRecordChecksum = "falsche Pruefsumme";
inline constexpr std::string_view kRecordUnknownType = "unbekannter Datensatztyp";
inline constexpr std::string_view kRecordBeyondAddressSpace = "Adresse oberhalb von $FFFF";
inline constexpr std::string_view kRecordConflictBefore = "zwei verschiedene Bytes fuer die Adresse $";
inline constexpr std::string_view kDatFirstLineWrong = "die erste Zeile einer .dat-Datei ist CCTRL-BASIC";
inline constexpr std::string_view kDatBadCount = "erwartet wird eine Anzahl von 0 bis 65535";
inline constexpr std::string_view kDatBadByte = "erwartet wird ein Byte von 0 bis 255";
inline constexpr std::string_view kDatTooShort = "die Datei endet vor dem letzten Byte";
inline constexpr std::string_view kDatTrailing = "nach den SYS-Bytes steht noch etwas";
inline constexpr std::string_view kRecordNoDataBefore = "Die Datei ";
inline constexpr std::string_view kRecordNoDataAfter = " enthaelt keine Daten.";
inline constexpr std::string_view kUnknownFormatBefore = "unbekanntes Dateiformat '";
inline constexpr std::string_view kUnknownFormatAfter = "' - bekannt sind bin, srec, ihex und dat";
inline constexpr std::string_view kListingOutputFailed = "Die Disassemblierung konnte nicht ausgegeben werden!";
inline constexpr std::string_view kTerminalMissing = "KORV braucht ein Terminal, auf dem es seine Fenster zeigen kann.";
inline constexpr std::string_view kTerminalTooSmall =
    "Das Terminal ist zu klein: KORV braucht mindestens 80 Spalten und 21 Zeilen.";

// The analysed listing and the assembler source.
inline constexpr std::string_view kCalledFrom = "Aufruf von ";
inline constexpr std::string_view kJumpedFrom = "Sprung von ";
inline constexpr std::string_view kSourceHeading = " - von korv --list --asm fuer sdas6808";

// The load message: the lowest and highest loaded address, and the number
// of separate regions when there is more than one.
inline constexpr std::string_view kLoadedBefore = "Speicher von $";
inline constexpr std::string_view kLoadedTo = " bis $";
inline constexpr std::string_view kLoadedAfter = " geladen";
inline constexpr std::string_view kRegionsBefore = " (";
inline constexpr std::string_view kRegionsAfter = " Bereiche)";

// The screen.
inline constexpr std::string_view kTitle = "Disassembler f\x81r MC6808 V1.0";
inline constexpr std::string_view kHint = "F1 fuer Hilfe druecken";
inline constexpr std::string_view kFirstHint = " - F1 fuer Hilfe druecken!";
inline constexpr std::string_view kGoodbye = "Auf Wiedersehen!";

// The message row.
inline constexpr std::string_view kReturnHintBefore = "mit b kann nach $";
inline constexpr std::string_view kReturnHintAfter = " zurueckgekehrt werden";
inline constexpr std::string_view kNothingRemembered = "keine Adresse gemerkt";
inline constexpr std::string_view kParameterMissing = "Parameter fehlt";
inline constexpr std::string_view kUnknownCommand = "unbekannter Befehl: ";
inline constexpr std::string_view kMaximumReached = "MAXIMUM ERREICHT";
inline constexpr std::string_view kUnassignedKey = "unbelegte Tastenkombination";
inline constexpr std::string_view kListingWrittenBefore = "Es wurden";
inline constexpr std::string_view kListingWrittenAfter = " Zeilen nach KORV.OUT geschrieben.";
inline constexpr std::string_view kListingNotWritten = "KORV.OUT konnte nicht geschrieben werden!";
inline constexpr std::string_view kNoJumpTarget = "kein Sprungziel";
inline constexpr std::string_view kAnalysedViewOn =
    "Ansicht mit Analyse: Code und Daten getrennt, mit Namen und Querverweisen";
inline constexpr std::string_view kAnalysedViewOff = "Ansicht ohne Analyse: jedes Byte als Befehl";
inline constexpr std::string_view kNoAnalysis = "keine Analyse geladen";
inline constexpr std::string_view kHistoryEmpty = "keine fruehere Adresse im Verlauf";
inline constexpr std::string_view kFoundAt = "gefunden bei $";
inline constexpr std::string_view kNotFound = "nicht gefunden";
inline constexpr std::string_view kNoSearchTerm = "kein Suchbegriff";
inline constexpr std::string_view kBadSearchTermBefore = "ungueltiger Suchbegriff '";
inline constexpr std::array<std::string_view, 3> kDisassemblyBufferSaved = {
    "die aktuelle Disassemblierungsadresse kann mit F5 zurueckgeholt werden",
    "die aktuelle Disassemblierungsadresse kann mit F6 zurueckgeholt werden",
    "die aktuelle Disassemblierungsadresse kann mit F7 zurueckgeholt werden",
};
inline constexpr std::array<std::string_view, 3> kDumpBufferSaved = {
    "die aktuelle Memorydumpadresse kann mit SHIFT+F5 zurueckgeholt werden",
    "die aktuelle Memorydumpadresse kann mit SHIFT+F6 zurueckgeholt werden",
    "die aktuelle Memorydumpadresse kann mit SHIFT+F7 zurueckgeholt werden",
};

// The help box; "-" is drawn as a separator line. 0x18 and 0x19 are the
// code page's up and down arrows.
inline constexpr std::array<std::string_view, 19> kHelpLines = {
    "SHORT HELP",
    "-",
    "u [address]         unassemble",
    "b                   back to last address",
    "d [address]         memory dump",
    "q or ESC            quit",
    "",
    "\x18\x19                  scroll disassemble window",
    "SHIFT+\x18\x19            scroll memory dump window",
    "CTRL+\x18\x19             change sizes of windows",
    "RETURN              last command",
    "",
    "F2,F3 or F4         load address buffer with disassemble address",
    "F5,F6 or F7         load disassemble address with address buffer",
    "",
    "SHIFT+F2,F3 or F4   load address buffer with memory dump address",
    "SHIFT+F5,F6 or F7   load memory dump address with address buffer",
    "",
    "SHIFT+F1            both addresses to start values",
};

// The second page, for F1 pressed while the box is open; as many lines as
// the first, so that it covers it.
inline constexpr std::array<std::string_view, 19> kHelpPage2Lines = {
    "SHORT HELP - PAGE 2",
    "-",
    "f or F8             follow the jump or branch on the first row",
    "b                   back from where f or s went",
    "F9                  back through the last 64 places u, f, s left",
    "",
    "s a6 10 b7          search memory for bytes (hexadecimal)",
    "s \"text\"            search memory for a text",
    "s                   search again",
    "",
    "u name, d name      unassemble or dump at a name (korv --symbols)",
    "",
    "a or ALT+A          analysed view: code, data and their names",
    "",
    "",
    "",
    "",
    "F1                  next page: run the code (68HC08 CPU)",
    "any key             close help",
};

// The third page, for F1 pressed on the second: the CPU core.
inline constexpr std::array<std::string_view, 19> kHelpPage3Lines = {
    "SHORT HELP - PAGE 3 - 68HC08 CPU",
    "-",
    "F10                 step: one instruction",
    "F11                 step over a JSR or BSR (back after it)",
    "t [n]               n instructions (hexadecimal, #n decimal)",
    "g [address]         go to the address, a breakpoint or any key",
    "bp [address]        set or clear a breakpoint (none: list them)",
    "reg                 show the registers",
    "reg a=12 hx=80      set registers: a x h hx sp pc ccr",
    "reset               memory as loaded, registers as at the start",
    "",
    "The message row shows A, H:X, SP, PC, the flags VHINZC",
    "and the bus cycles; the windows follow PC and memory.",
    "Memory nothing was loaded to reads 0; running stops there,",
    "at an undefined opcode, after STOP and after WAIT.",
    "",
    "",
    "",
    "any key             close help",
};

// A word set between two of the pieces above.
inline std::string Framed(std::string_view before, std::string_view word, std::string_view after) {
    std::string framed;
    framed.reserve(before.size() + word.size() + after.size());
    framed.append(before).append(word).append(after);
    return framed;
}

// The same text wherever an address word is refused.
inline std::string InvalidAddress(std::string_view word) {
    return Framed(kInvalidAddressBefore, word, kInvalidAddressAfter);
}

}  // namespace korv::text
