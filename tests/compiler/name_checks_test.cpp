// The reserved-word test behind the "heisst wie ein reserviertes Wort"
// warnings.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "symbols/name_checks.h"

namespace velco::testing {
namespace {

TEST(ReservedWords, EveryWordOfTheListIsFound) {
    for (const std::string_view word : ReservedWords()) EXPECT_TRUE(IsReservedWord(word)) << word;
}

TEST(ReservedWords, NamesThatOnlyResembleAWordAreNot) {
    // Shorter and longer than a word, in lower case, without its "#", and
    // names whose first character begins no word.
    for (const char* name : {"", "A", "AB", "ABSX", "WORDPORTS", "ZERO", "print", "Print", "CLOSE", "OPEN", "PRINT#1",
                             "_IF", "#IF", "1TO", "TOX", "X"})
        EXPECT_FALSE(IsReservedWord(name)) << name;
}

}  // namespace
}  // namespace velco::testing
