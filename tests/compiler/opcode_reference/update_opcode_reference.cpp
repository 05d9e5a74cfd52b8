// Writes the opcode reference of the instruction table into the document
// named on the command line (docs/language.md), between its two marks.
// Used by scripts/update-opcode-reference.sh.
#include <fstream>
#include <iostream>
#include <sstream>

#include "opcode_reference/opcode_reference.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velco_update_opcode_reference docs/language.md\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const auto updated = velco::testing::WithGeneratedPart(text.str(), velco::testing::OpcodeReferenceTable());
    if (!updated) {
        std::cerr << argv[1] << ": the marks of the generated table are missing\n";
        return 1;
    }
    if (*updated == text.str()) return 0;
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << *updated;
    out.close();
    if (!out) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    std::cout << argv[1] << ": opcode reference rewritten\n";
    return 0;
}
