' LAUFLICHT.BAS - Lauflicht auf den acht Leitungen eines Byteports
' Ein Bit wandert von Leitung 1 bis Leitung 8 und wieder zurueck.
' Solange die Taste an Port 9 gedrueckt ist, bleibt das Licht stehen.

DEFINE LEDS BYTEPORT[1]      ' die acht LEDs an Byteport 1
DEFINE TASTE PORT[9]         ' einzelne Portleitung 9
DEFINE MUSTER BYTE           ' das Bitmuster, das gerade leuchtet
DEFINE I BYTE                ' Schleifenzaehler (FOR braucht BYTE oder WORD)

#START
MUSTER = 1
FOR I = 1 TO 7               ' nach links: 1, 2, 4 ... 128
  LEDS = MUSTER
  PAUSE 10
  WAIT TASTE = OFF           ' wartet, solange die Taste gedrueckt ist
  MUSTER = MUSTER SHL 1
NEXT I
FOR I = 1 TO 7               ' und zurueck nach rechts
  LEDS = MUSTER
  PAUSE 10
  WAIT TASTE = OFF
  MUSTER = MUSTER SHR 1
NEXT I
GOTO START
