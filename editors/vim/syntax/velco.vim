" Syntax of velco's BASIC: keywords, types, operators, built-in functions,
" predefined names, strings, comments, #labels, numbers in all four notations
" and the 68HC08 assembler statements that begin with !.
if exists('b:current_syntax')
  finish
endif

syntax case ignore
syntax iskeyword @,48-57,_,#

syntax keyword velcoStatement PRINT PAUSE TOG PULSE DEACT INPUT GET PUT PUSH POP
      \ REMOVETOS RANDOMIZE HANDSHAKE INTERRUPT BAUD WAIT BEEP SLOWMODE SYS LOOKTAB
      \ END INLASM ADD SUB OPEN# CLOSE# PRINT# INPUT# OPTION INCLUDE READ WRITE APPEND
syntax keyword velcoConditional IF THEN ELSEIF ELSE ENDIF ON
syntax keyword velcoRepeat WHILE WEND FOR TO DOWNTO STEP NEXT REPEAT UNTIL DBNZ
syntax keyword velcoJump GOTO GOSUB RETURN
syntax keyword velcoDefine DEFINE DIM AS PROC PROCEDURE FUNC FUNCTION ENDPROC ENDFUNC
      \ TABLE TABEND ENDTAB SYSCODE SYSEND ENDSYS
syntax keyword velcoType BIT BYTE WORD INT LONG PORT BYTEPORT WORDPORT AD ADPORT DA
      \ DAPORT IVAR
syntax keyword velcoOperator AND NAND OR NOR XOR NOT MOD SHL SHR
syntax keyword velcoFunction MIN MAX SQR ABS SGN RAND RXD CTS EOF
syntax keyword velcoPredefined YEAR MONTH DAY DOW HOUR MINUTE SECOND TIMER TICKS FREQ
      \ FREQ1 FREQ2 FILEFREE FILELEN DBNZCTR ERR FILEPOS PCADR ERRADR CSTKPTR GSTKPTR
      \ FREERAM FREERAM1 FREERAM2 FREERAM3 FREERAM4 FREERAM5 URAMBASE UPROGBASE
syntax keyword velcoConstant TRUE FALSE OFF R9600 R4800 R2400 R1200 R600 R300 R150 R75
      \ SYSADR

" Numbers: 12, $1F, &H1F, &B1010.
syntax match velcoNumber '\<\d\+\>'
syntax match velcoNumber '\$\x\+\>'
syntax match velcoNumber '&[hH]\x\+\>'
syntax match velcoNumber '&[bB][01]\+\>'

" A string runs to its closing quote or to the end of the line.
syntax region velcoString start='"' end='"' end='$' oneline
syntax match velcoComment "'.*$" contains=@Spell

" #NAME defines a label where a statement starts.
syntax match velcoLabel '\%(^\|:\)\s*\zs#\a[0-9A-Za-z_#]*'

" ! mnemonic operands: a statement of 68HC08 machine code.
syntax match velcoAsmLine '\%(^\|:\)\s*\zs!.*$' contains=velcoAsmBang,velcoAsmMnemonic,velcoComment,velcoString
syntax match velcoAsmBang '!' contained nextgroup=velcoAsmMnemonic skipwhite
syntax match velcoAsmMnemonic '\a\w*' contained
syntax match velcoAsmOperand '#\%(\$\x\+\|&[hHbB]\x\+\|-\?\d\+\|\a\w*\)' contained containedin=velcoAsmLine
syntax match velcoAsmNumber '\$\x\+\>\|\<\d\+\>\|&[hH]\x\+\>\|&[bB][01]\+\>' contained containedin=velcoAsmLine

highlight default link velcoStatement Statement
highlight default link velcoConditional Conditional
highlight default link velcoRepeat Repeat
highlight default link velcoJump Keyword
highlight default link velcoDefine Keyword
highlight default link velcoType Type
highlight default link velcoOperator Operator
highlight default link velcoFunction Function
highlight default link velcoPredefined Identifier
highlight default link velcoConstant Constant
highlight default link velcoNumber Number
highlight default link velcoString String
highlight default link velcoComment Comment
highlight default link velcoLabel Label
highlight default link velcoAsmLine PreProc
highlight default link velcoAsmBang Special
highlight default link velcoAsmMnemonic Statement
highlight default link velcoAsmOperand Number
highlight default link velcoAsmNumber Number

let b:current_syntax = 'velco'
