; SUMME.ASM - Maschinenroutine fuer SYSCODE.BAS
; addiert die Bytes an $80 und $81 und legt die Summe an $82 ab
        .area CODE (ABS)
        .org 0x0101
summe:  lda     *0x80
        add     *0x81
        sta     *0x82
        rts
