// Reading the files of TABLE and SYSCODE: text files of constants and
// Motorola S-record files.
#pragma once

#include <string>

namespace velco {

struct Compiler;

// Emits the constants of a text file as bytes (width 1) or words (width 2).
// Returns an empty text on success, else the message to report.
std::string LoadTableFile(Compiler& c, std::string fileName, int width);

// The message for a file of the program that exists and cannot be read:
// "Fehler N in Datei 'NAME'" with the system's error number.
std::string FailureText(int number, const std::string& fileName);

// Appends the data of the S1 records of an S-record file to the SYS bytes.
// Returns an empty text on success, else the message to report.
std::string LoadS19File(Compiler& c, std::string fileName);

}  // namespace velco
