' STATION\AUSGABE.BAS - Ausgabe der Messwerte
' Der Sprung ueber die Prozedur laesst sie erst beim Aufruf laufen.
GOTO AUSGABE_ENDE
PROCEDURE MELDE
  PRINT "Temperatur "; TEMPERATUR; ", Feuchte "; FEUCHTE
RETURN
#AUSGABE_ENDE
