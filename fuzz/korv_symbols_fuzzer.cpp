// korv's symbol file reader fed arbitrary text.
//
// The input is the file. Whatever it holds, the reader gives names or one
// message that names the file and a line of it; never both, never a name
// with a blank in it or an empty one. What it gives goes into a table, and
// every name read leads back to an address that has a name: its own, or the
// one read first there.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "symbol_file.h"
#include "symbol_table.h"

namespace {

using fuzzing::Require;

constexpr std::string_view kShownName = "prog.noi";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const korv::Result<std::vector<korv::NamedAddress>> load = korv::ReadSymbolFile(in, kShownName);
    if (!load) {
        Require(load.Failure().starts_with("\nDie Symboldatei prog.noi kann in Zeile "), "a refusal names the file",
                load.Failure());
        Require(load.Failure().ends_with("\n"), "a refusal ends its line", load.Failure());
        return 0;
    }
    Require(load.Failure().empty(), "names come without a message", load.Failure());
    korv::SymbolTable table;
    table.Add(*load);
    for (const korv::NamedAddress& entry : *load) {
        Require(!entry.name.empty(), "a name is not empty");
        Require(entry.name.find_first_of(" \t") == std::string::npos, "a name has no blank", entry.name);
        const std::optional<std::uint16_t> address = table.AddressOf(entry.name);
        Require(address.has_value(), "every name read can be looked up", entry.name);
        Require(table.NameAt(*address) != nullptr, "the address of a name has a name shown", entry.name);
        Require(table.NameAt(entry.address) != nullptr, "every address read has a name shown", entry.name);
    }
    Require(table.Empty() == load->empty(), "the table is empty exactly when nothing was read");
    return 0;
}
