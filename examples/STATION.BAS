' STATION.BAS - eine kleine Wetterstation, auf drei Dateien verteilt
' Die Definitionen und die Ausgabe stehen im Unterordner STATION; der
' Compiler findet sie relativ zum aktuellen Verzeichnis oder, wenn sie dort
' nicht liegen, relativ zum Ordner dieser Datei (velco examples/STATION.BAS).

INCLUDE "STATION\PORTS.BAS"      ' Anschluesse und Variablen
INCLUDE "STATION\AUSGABE.BAS"    ' die Prozedur MELDE

BAUD R9600
REPEAT
  TEMPERATUR = TEMPFUEHLER
  FEUCHTE = FEUCHTEFUEHLER
  MELDE
  TOG LED                        ' Lebenszeichen
  PAUSE 100
UNTIL TASTE = ON
END
