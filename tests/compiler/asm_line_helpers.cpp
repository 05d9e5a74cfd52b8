#include "asm_line_helpers.h"

#include <gtest/gtest.h>

#include <sstream>

#include "compile_helpers.h"
#include "core/compiler_context.h"
#include "expressions/predefined_names.h"
#include "source/file_system.h"
#include "source/tokenizer.h"
#include "statements/statement.h"

namespace velco::testing {

EmittedLines EmitLines(const std::string& source, const std::map<std::string, std::string>& otherFiles) {
    MemoryFileSystem files;
    for (const auto& [name, content] : otherFiles) files.Add(name, content);
    std::ostringstream out;
    Compiler c(out, files);
    AddPredefinedNames(c);
    c.output.image.Create(65535);
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        TokenizeLine(c, line);
        for (int k = 0; k < c.reading.tokens.count(); k = c.reading.tokenIndex + 1) {
            c.reading.tokenIndex = k;
            CompileStatement(c, c.reading.tokenIndex);
        }
        ++c.reading.lineNumber;
    }
    EmittedLines result;
    result.bytes = c.output.image.Slice(ProgramImage::kCodeStart, c.output.image.emitAddress());
    result.sys.assign(c.output.sysBytes.begin(), c.output.sysBytes.end());
    std::istringstream printed(out.str());
    while (std::getline(printed, line)) result.messages.push_back(line);
    return result;
}

void ExpectEncodings(const std::vector<EncodingCase>& cases) {
    for (const EncodingCase& e : cases) EXPECT_TRUE(CompilesTo(e.source, e.hex)) << e.source;
}

void ExpectEmitted(const std::vector<EmitCase>& cases, EmittedPart part) {
    for (const EmitCase& e : cases) {
        const EmittedLines result = EmitLines(e.source, e.files);
        const auto& emitted = part == EmittedPart::kImage ? result.bytes : result.sys;
        EXPECT_EQ(HexText(emitted), HexText(Hex(e.emitted))) << e.source;
        EXPECT_EQ(result.messages, e.messages) << e.source;
    }
}

}  // namespace velco::testing
