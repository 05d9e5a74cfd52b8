// The .dat file: "CCTRL-BASIC", the BASIC byte count and bytes, the SYS
// byte count and bytes, as decimal text with CR LF line ends.
#pragma once

#include <string>

namespace velco {

struct Compiler;

// The text of the .dat file for the compiled program.
std::string DatFileText(const Compiler& c);

// Writes the .dat file; a failure names the file and ends the run as an
// unexpected failure.
void WriteDatFile(Compiler& c, const std::string& fileName);

}  // namespace velco
