X = 1
INCLUDE "inc_level2.bas"
PRINT X
