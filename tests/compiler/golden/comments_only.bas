' Ein Programm nur aus Kommentaren
' ergibt die kleinste .dat-Datei

   ' eingerueckt
