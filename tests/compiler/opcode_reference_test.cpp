// docs/language.md holds the opcode reference as the instruction table gives it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "opcode_reference/opcode_reference.h"

namespace velco::testing {
namespace {

TEST(OpcodeReference, InTheLanguageDocumentIsTheTableOfTheCompiler) {
    std::ifstream in(VELCO_DOCS_DIR "/language.md", std::ios::binary);
    std::stringstream document;
    document << in.rdbuf();
    const auto part = GeneratedPart(document.str());
    ASSERT_TRUE(part.has_value()) << "docs/language.md lacks the marks of the opcode table";
    EXPECT_EQ(*part, OpcodeReferenceTable()) << "run scripts/update-opcode-reference.sh";
}

TEST(OpcodeReference, NamesEveryRowOnceWithItsOperands) {
    const std::string table = OpcodeReferenceTable();
    EXPECT_NE(table.find("| `04` | `JUMPF` | an address (high byte first) |\n"), std::string::npos) << table;
    EXPECT_NE(table.find("| `4A` | `FOR.TEST.BYTE` | the index of a variable, port or system variable, then an "
                         "address (high byte first) |\n"),
              std::string::npos);
    EXPECT_NE(table.find("| `24` | `POINTER` | a sub-code: `00` READ.BYTE, `01` READ.WORD, `02` WRITE.BYTE, "
                         "`03` WRITE.WORD (this meaning right after LOAD.BYTE) |\n"),
              std::string::npos);
    EXPECT_NE(table.find("| `FF` | `END` | none |\n"), std::string::npos);
    EXPECT_EQ(GeneratedPart("a\n" + std::string(kOpcodeReferenceBegin) + "\nX\n" + kOpcodeReferenceEnd + "\n"), "X\n");
    EXPECT_EQ(
        WithGeneratedPart("a\n" + std::string(kOpcodeReferenceBegin) + "\nX\n" + kOpcodeReferenceEnd + "\nb", "Y\n"),
        "a\n" + std::string(kOpcodeReferenceBegin) + "\nY\n" + kOpcodeReferenceEnd + "\nb");
    EXPECT_EQ(GeneratedPart("no marks"), std::nullopt);
}

}  // namespace
}  // namespace velco::testing
