' SYSCODE.BAS - eine Maschinenroutine aus einer S-Record-Datei
' SUMME.S19 ist aus SUMME.ASM mit einem 68HC08-Assembler und -Linker
' entstanden (zum Beispiel: sdas6808 -los SUMME.ASM, sdld6808 -n -s SUMME.rel).
' Die Routine addiert die RAM-Bytes $80 und $81 und legt die Summe in $82 ab;
' sie ist fuer die Adresse $0101 uebersetzt, die SYS SYSADR aufruft.

DEFINE SUMMAND1 BYTE[1]      ' Byte 0 des Variablen-RAMs, auf dieser Platine $80
DEFINE SUMMAND2 BYTE[2]      ' $81
DEFINE SUMME BYTE[3]         ' $82

SYSCODE "SUMME.S19"          ' die Bytes der Datei kommen in den SYS-Bereich

SUMMAND1 = 20
SUMMAND2 = 22
SYS SYSADR                   ' SYSADR ist 257 = $0101
PRINT "20 + 22 = "; SUMME
END
