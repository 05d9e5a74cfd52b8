' INLINE.BAS - 68HC08-Maschinencode mitten im BASIC-Programm
' Zeilen, die mit ! beginnen, sind Assemblerbefehle. Namen von Variablen
' und Labels in Operanden brauchen die Lage von RAM und Programm auf der
' Platine: URAMBASE ist die Adresse des ersten Variablenbytes, UPROGBASE
' die Adresse, an der der Byte-Code im Speicher steht. Die Werte hier sind
' Beispiele; die richtigen stehen in der Beschreibung der Platine.

DEFINE URAMBASE $0080
DEFINE UPROGBASE $8000
DEFINE WERT BYTE             ' liegt an URAMBASE + 0 = $80
DEFINE RUNDEN BYTE           ' $81

WERT = 5
SYS VERDOPPLE                ' ruft die Maschinenroutine am Label auf
PRINT "Doppelt: "; WERT
RUNDEN = 200
SYS WARTE
END

' Die Routinen stehen hinter END, der Interpreter laeuft nie hinein.
#VERDOPPLE                   ' WERT = 2 * WERT, bei Ueberlauf 255
! LDA WERT
! LSLA
! BCC VERDOPPLE_OK           ' Sprung nach vorn zu einem spaeteren Label
! LDA #255
#VERDOPPLE_OK
! STA WERT
! RTS

#WARTE                       ' eine kurze Warteschleife, RUNDEN Durchlaeufe
! LDX RUNDEN
#WARTE_SCHLEIFE
! NOP
! DBNZX WARTE_SCHLEIFE       ' Sprung zurueck
! RTS
