DEFINE X WORD
INCLUDE "inc_level1.bas" : PRINT "zurueck"
X = 2
