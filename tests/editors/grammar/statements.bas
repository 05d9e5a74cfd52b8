' SYNTAX TEST "source.velco" "statements, names, numbers, strings and comments"
DEFINE LED PORT[1] : DIM N AS WORD
' <------ keyword.other.declaration.velco
'      ^^^ - keyword.other.declaration.velco storage.type.velco
'          ^^^^ storage.type.velco
'               ^ constant.numeric.decimal.velco
'                    ^^^ keyword.other.declaration.velco
'                             ^^^^ storage.type.velco
#START
' <------ entity.name.label.velco
PRINT "Hallo 'Welt'" ' Gruss
' <----- keyword.other.statement.velco
'     ^^^^^^^^^^^^^^ string.quoted.double.velco
'                    ^^^^^^^ comment.line.apostrophe.velco
N = $1F + &H1F + &B101 + 12
'   ^^^ constant.numeric.hex.velco
'         ^^^^ constant.numeric.hex.velco
'                ^^^^^ constant.numeric.binary.velco
'                        ^^ constant.numeric.decimal.velco
'       ^ keyword.operator.velco
baud r9600 : if N <> 3 then goto START
' <---- keyword.other.statement.velco
'    ^^^^^ support.constant.velco
'            ^^ keyword.control.velco
'                 ^^ keyword.operator.velco
'                      ^^^^ keyword.control.velco
'                           ^^^^ keyword.control.velco
OPEN# FOR WRITE : X = SQR(N) AND TICKS OR TRUE
' <----- keyword.other.file.velco
'                     ^^^ support.function.velco
'                            ^^^ keyword.operator.word.velco
'                                ^^^^^ support.variable.velco
'                                         ^^^^ constant.language.velco
PRINT "offen
'     ^^^^^^ string.quoted.double.velco
X = 1 ' SHL ist hier Kommentar
'     ^^^^^^^^^^^^^^^^^^^^^^^^ comment.line.apostrophe.velco
