' SYNTAX TEST "source.velco" "68HC08 assembler statements"
! LDA #$10
' <- meta.assembler.velco punctuation.definition.assembler.velco
' ^^^ keyword.other.mnemonic.velco
'     ^ keyword.operator.immediate.velco
'      ^^^ constant.numeric.hex.velco
! STA 5,X : PRINT 1
'       ^ variable.language.register.velco
'     ^ constant.numeric.decimal.velco
'           ^^^^^ keyword.other.statement.velco
'           ^^^^^ - meta.assembler.velco
#WARTE : ! BRCLR 0,$80,WARTE ' warten
' <------ entity.name.label.velco
'          ^^^^^ keyword.other.mnemonic.velco
'                            ^^^^^^^^ comment.line.apostrophe.velco
'                            ^^^^^^^^ - meta.assembler.velco
! DB "ABC", 0
'    ^^^^^ string.quoted.double.velco
