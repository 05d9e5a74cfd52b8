PRINT "tief"
