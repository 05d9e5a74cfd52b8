' BLINK.BAS - ein erstes Programm fuer die Steuerung
' Die LED an Port 1 blinkt, bis die Taste an Port 2 gedrueckt wird.
' Jede Runde wird gezaehlt und ueber die serielle Schnittstelle gemeldet.

DEFINE LED PORT[1]
DEFINE TASTE PORT[2]
DEFINE RUNDEN WORD
DEFINE I BYTE

BAUD R9600
PRINT "BLINK gestartet"
RUNDEN = 0

REPEAT
  TOG LED
  PAUSE 25
  ADD RUNDEN, 1
  IF RUNDEN MOD 10 = 0 THEN PRINT "Runde "; RUNDEN
UNTIL TASTE = ON

' Zum Abschied dreimal kurz piepen
FOR I = 1 TO 3
  BEEP 440, 5, 5
NEXT I
GOSUB MELDUNG
END

#MELDUNG
PRINT "Ende nach "; RUNDEN; " Runden"
RETURN
