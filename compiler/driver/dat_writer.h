// The .dat file: "CCTRL-BASIC", the BASIC byte count and bytes, the SYS
// byte count and bytes, as decimal text with CR LF line ends.
#pragma once

#include <string>
#include <vector>

#include "core/text/text_sink.h"

namespace velco {

struct Compiler;

// The text of the .dat file for the compiled program, handed to the sink
// in pieces; and the same text as one string.
void WriteDatText(const Compiler& c, TextSink& sink);
std::string DatFileText(const Compiler& c);

struct OutputFile {
    std::string name;
    TextProducer produce;  // makes the file's text
};

// Writes the files in order, the .dat last. A failure names the file,
// removes those of them already written, and ends the run as an unexpected
// failure, so that no output of a failed run is left.
void WriteOutputFiles(Compiler& c, const std::vector<OutputFile>& files);

}  // namespace velco
