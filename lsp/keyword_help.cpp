#include "keyword_help.h"

#include <algorithm>
#include <iterator>

namespace velco::lsp {
namespace {

constexpr KeywordHelp kKeywords[] = {
    {"ABS", "ABS(a): der Betrag von a"},
    {"AD", "AD[n]: Analogeingang n (in DEFINE)"},
    {"ADD", "ADD a, b: zaehlt b zur Variablen a hinzu"},
    {"ADPORT", "ADPORT[n]: Analogeingang n, wie AD (in DEFINE)"},
    {"AND", "a AND b: bitweises Und"},
    {"AS", "DIM name AS typ: legt eine Variable an"},
    {"BAUD", "BAUD rate: stellt die serielle Schnittstelle ein (R9600 ... R75)"},
    {"BEEP", "BEEP ticks, dauer, pause: ein Ton (TICKS) fuer dauer, dann pause; BEEP OFF schaltet ihn ab"},
    {"BIT", "BIT: Typ einer 1-Bit-Variablen (DEFINE name BIT)"},
    {"BYTE", "BYTE: Typ einer 8-Bit-Variablen (DEFINE name BYTE)"},
    {"BYTEPORT", "BYTEPORT[n]: Byteport n, acht Portbits zusammen (in DEFINE)"},
    {"CLOSE#", "CLOSE#: schliesst die Datendatei"},
    {"CTS", "CTS: der Zustand der seriellen Schnittstelle (CTS), wie die Firmware ihn meldet"},
    {"DA", "DA[n]: Analogausgang n (in DEFINE)"},
    {"DAPORT", "DAPORT[n]: Analogausgang n, wie DA (in DEFINE)"},
    {"DBNZ", "DBNZ label: zaehlt den Zaehler des Interpreters herunter und springt zum Label, solange er nicht 0 ist"},
    {"DEACT", "DEACT port: deaktiviert einen PORT, BYTEPORT oder WORDPORT"},
    {"DEFINE", "DEFINE name typ: legt eine Variable, einen Port oder eine Konstante an"},
    {"DIM", "DIM name AS typ: legt eine Variable an"},
    {"ELSE", "ELSE: Zweig eines IF, wenn keine Bedingung zutraf"},
    {"ELSEIF", "ELSEIF bedingung THEN: weiterer Zweig eines IF"},
    {"END", "END: beendet das Programm; END IF schliesst ein IF"},
    {"ENDIF", "ENDIF: schliesst ein mehrzeiliges IF"},
    {"ENDSYS", "ENDSYS: beendet einen SYSCODE-Block"},
    {"ENDTAB", "ENDTAB: beendet die Daten einer TABLE"},
    {"EOF", "EOF: wahr am Ende der Datendatei"},
    {"FOR", "FOR var = a TO b [STEP s] ... NEXT: Zaehlschleife"},
    {"FUNCTION", "FUNCTION name(param, ...): Funktion, endet mit RETURN ausdruck"},
    {"GET", "GET var: liest ein Zeichen von der seriellen Schnittstelle"},
    {"GOSUB", "GOSUB label: ruft ein Unterprogramm auf, zurueck mit RETURN"},
    {"GOTO", "GOTO label: springt zum Label"},
    {"HANDSHAKE", "HANDSHAKE ON|OFF: schaltet das Handshake der seriellen Schnittstelle"},
    {"IF", "IF bedingung THEN ... [ELSE ...] [END IF]: bedingte Ausfuehrung"},
    {"INCLUDE", "INCLUDE \"datei\": uebersetzt die Datei an dieser Stelle mit"},
    {"INPUT", "INPUT var: liest eine Zahl von der seriellen Schnittstelle"},
    {"INPUT#", "INPUT# var: liest einen Wert aus der Datendatei"},
    {"INT", "INT: Typ einer 16-Bit-Variablen, wie WORD"},
    {"INTERRUPT", "INTERRUPT label|ON|OFF: setzt die Interrupt-Routine (sie endet mit RETURN INTERRUPT)"},
    {"IVAR", "IVAR[n]: Systemvariable n des Interpreters (in DEFINE)"},
    {"LONG", "LONG: Typ einer 32-Bit-Variablen (DEFINE name LONG)"},
    {"LOOKTAB", "LOOKTAB tabelle, index, var: liest einen Eintrag einer TABLE"},
    {"MAX", "MAX(a, b): der groessere Wert"},
    {"MIN", "MIN(a, b): der kleinere Wert"},
    {"MOD", "a MOD b: Rest der Division"},
    {"NAND", "a NAND b: bitweises Nicht-Und"},
    {"NEXT", "NEXT [var]: Ende einer FOR-Schleife"},
    {"NOR", "a NOR b: bitweises Nicht-Oder"},
    {"NOT", "NOT a: bitweise Verneinung"},
    {"OFF", "OFF: die Konstante 0"},
    {"ON", "ON ausdruck GOTO|GOSUB label, ...: Verteiler; als Konstante 65535 (wahr)"},
    {"OPEN#", "OPEN# [FOR] READ|WRITE|APPEND: oeffnet die Datendatei"},
    {"OPTION", "OPTION name: waehlt die Firmware-Stufe fuer den folgenden Code"},
    {"OR", "a OR b: bitweises Oder"},
    {"PAUSE", "PAUSE e: wartet e Zeiteinheiten der Firmware"},
    {"POP", "POP var: holt einen Wert vom Stapel"},
    {"PORT", "PORT[n]: Portbit n (in DEFINE)"},
    {"PRINT", "PRINT ausdruck; \"text\", ...: Ausgabe auf die serielle Schnittstelle"},
    {"PRINT#", "PRINT# ausdruck: schreibt einen Wert in die Datendatei"},
    {"PROCEDURE", "PROCEDURE name(param, ...): Prozedur, endet mit RETURN"},
    {"PULSE", "PULSE port: ein kurzer Impuls auf einer PORT-Leitung"},
    {"PUSH", "PUSH ausdruck: legt einen Wert auf den Stapel"},
    {"PUT", "PUT e: sendet e als ein Zeichen ueber die serielle Schnittstelle"},
    {"RAND", "RAND: eine Zufallszahl"},
    {"RANDOMIZE", "RANDOMIZE ausdruck: setzt den Startwert der Zufallszahlen"},
    {"REMOVETOS", "REMOVETOS: wirft den obersten Wert des Stapels weg"},
    {"REPEAT", "REPEAT ... UNTIL bedingung: Schleife mit Pruefung am Ende"},
    {"RETURN", "RETURN [ausdruck]: Ruecksprung aus GOSUB, Prozedur oder Funktion"},
    {"RXD", "RXD: der Zustand der seriellen Schnittstelle (RXD), wie die Firmware ihn meldet"},
    {"SGN", "SGN(a): das Vorzeichen von a (-1, 0 oder 1)"},
    {"SHL", "a SHL n: schiebt a um n Bits nach links"},
    {"SHR", "a SHR n: schiebt a um n Bits nach rechts"},
    {"SLOWMODE", "SLOWMODE c: stellt den SLOWMODE der Firmware ein (c eine Konstante)"},
    {"SQR", "SQR(a): die Quadratwurzel von a"},
    {"STEP", "FOR ... STEP s: die Schrittweite einer FOR-Schleife"},
    {"SUB", "SUB a, b: zieht b von der Variablen a ab"},
    {"SYS", "SYS adresse [, arg, ...]: ruft Maschinencode an der Adresse oder dem Label auf"},
    {"SYSCODE", "SYSCODE [bytes] ... SYSEND oder SYSCODE \"datei.s19\": Maschinencode fuer den SYS-Bereich"},
    {"SYSEND", "SYSEND: beendet einen SYSCODE-Block"},
    {"TABEND", "TABEND: beendet die Daten einer TABLE"},
    {"TABLE", "TABLE name [BYTE|WORD] [werte] ... TABEND oder TABLE name [BYTE|WORD] \"datei\": konstante Daten"},
    {"THEN", "IF bedingung THEN: leitet den Zweig eines IF ein"},
    {"TO", "FOR var = a TO b: das Ende einer FOR-Schleife"},
    {"TOG", "TOG port: invertiert eine PORT-Leitung"},
    {"UNTIL", "UNTIL bedingung: Ende einer REPEAT-Schleife"},
    {"WAIT", "WAIT e: wartet, bis e wahr ist"},
    {"WEND", "WEND: Ende einer WHILE-Schleife"},
    {"WHILE", "WHILE bedingung ... WEND: Schleife mit Pruefung am Anfang"},
    {"WORD", "WORD: Typ einer 16-Bit-Variablen (DEFINE name WORD)"},
    {"WORDPORT", "WORDPORT[n]: Wortport n, 16 Portbits zusammen (in DEFINE)"},
    {"XOR", "a XOR b: bitweises exklusives Oder"},
};

constexpr bool Sorted() {
    for (std::size_t i = 1; i < std::size(kKeywords); ++i)
        if (!(kKeywords[i - 1].word < kKeywords[i].word)) return false;
    return true;
}
static_assert(Sorted(), "the keywords are in alphabetical order for the binary search");

}  // namespace

std::span<const KeywordHelp> Keywords() { return kKeywords; }

std::string_view KeywordLine(std::string_view word) {
    const auto it = std::lower_bound(std::begin(kKeywords), std::end(kKeywords), word,
                                     [](const KeywordHelp& k, std::string_view w) { return k.word < w; });
    return it != std::end(kKeywords) && it->word == word ? it->line : std::string_view{};
}

}  // namespace velco::lsp
