' PROZEDUR.BAS - Prozeduren und Funktionen
' Parameter sind gewoehnliche globale Variablen, die vorher mit DEFINE
' angelegt werden; beim Aufruf bekommen sie die Argumente.

DEFINE A, B BYTE             ' Parameter von MITTEL und ZEIGE
DEFINE WERT WORD             ' Parameter von QUADRAT
DEFINE ERGEBNIS WORD

' Die Definitionen stehen vor dem Hauptprogramm und werden uebersprungen.
GOTO HAUPT

FUNCTION MITTEL(A, B)        ' Ergebnis: (A + B) / 2
RETURN (A + B) / 2

FUNCTION QUADRAT(WERT)
RETURN WERT * WERT

PROCEDURE ZEIGE(A, B)
  PRINT A; " und "; B; " ergeben im Mittel "; MITTEL(A, B)
RETURN

#HAUPT
ZEIGE 10, 20                 ' Aufruf ohne Klammern ...
ZEIGE(3, 4)                  ' ... oder mit
ERGEBNIS = QUADRAT(12) + 1
PRINT "12 * 12 + 1 = "; ERGEBNIS
END
