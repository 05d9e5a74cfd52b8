' Fehler werden gezaehlt, die Uebersetzung geht weiter
DEFINE X WORD
DEFINE X BYTE
Y = 1
PRINT (X
BAUD X : TOG X
GOTO NIRGENDS
IF X THEN
FOR X = 1 TO 10
WHILE X
PROC OHNE
OPTION NEU
