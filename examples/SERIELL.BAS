' SERIELL.BAS - Zeichen ueber die serielle Schnittstelle empfangen und beantworten
' Das Programm fragt, wie viele Zeichen es lesen soll, und schickt jedes
' empfangene Zeichen als Dezimalzahl zurueck. Ein "q" beendet es vorher.

DEFINE ANZAHL WORD           ' wie viele Zeichen gelesen werden sollen
DEFINE ZEICHEN BYTE          ' das zuletzt empfangene Zeichen
DEFINE GELESEN WORD          ' wie viele schon gelesen wurden

BAUD R9600                   ' die Baudrate immer mit ihrem Namen angeben
PRINT "Wie viele Zeichen";
INPUT ANZAHL                 ' liest eine Zahl
GELESEN = 0
WHILE GELESEN < ANZAHL
  WAIT RXD                   ' bis ein Zeichen da ist
  GET ZEICHEN                ' liest ein Zeichen
  ADD GELESEN, 1
  PRINT "Zeichen "; GELESEN; ": "; ZEICHEN
  IF ZEICHEN = "q" THEN GOTO FERTIG
WEND
#FERTIG
PRINT "Ende nach "; GELESEN; " Zeichen"
END
