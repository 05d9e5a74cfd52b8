' TABELLE.BAS - einen Messwert ueber eine Kennlinie in Grad umrechnen
' Der Analogeingang 1 liefert 0 bis 255; die oberen drei Bits waehlen
' einen der acht Stuetzpunkte der Tabelle KENNLINIE.

DEFINE SENSOR AD[1]          ' Analogeingang 1
DEFINE STUFE BYTE            ' 0 bis 7
DEFINE GRAD WORD             ' Temperatur in Grad (negative Werte als Zweierkomplement)

REPEAT
  STUFE = SENSOR SHR 5
  LOOKTAB KENNLINIE, STUFE, GRAD   ' GRAD = Eintrag Nummer STUFE
  PRINT "Stufe "; STUFE; ": "; GRAD; " Grad"
  PAUSE 50
UNTIL FALSE
END

' Tabellen stehen hinter END: das Programm darf nicht in sie hineinlaufen.
TABLE KENNLINIE WORD
  -40, -20, 0, 15
  25, 40, 60, 85
TABEND
