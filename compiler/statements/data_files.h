// Reading the files of TABLE and SYSCODE: text files of constants and
// Motorola S-record files.
#pragma once

#include "core/records/source_position.h"

#include <string>
#include <string_view>

namespace velco {

struct Compiler;

// Emits the constants of a text file as bytes (width 1) or words (width 2).
// Returns an empty text on success, else the message to report.
// `room` and `fileToken` name the table and the token of the file's name,
// for the -W warning about a value that does not fit.
std::string LoadTableFile(Compiler& c, std::string fileName, int width, std::string_view room,
                          const TokenSpan& fileToken);

// The message for a file of the program that exists and cannot be read:
// "Fehler N in Datei 'NAME'" with the system's error number.
std::string FailureText(int number, const std::string& fileName);

// Appends the data of the S1 records of an S-record file to the SYS bytes.
// Returns an empty text on success, else the message to report.
std::string LoadS19File(Compiler& c, std::string fileName);

}  // namespace velco
