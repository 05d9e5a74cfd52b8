// The viewer of korv fed an arbitrary sequence of keys: typed commands,
// window keys with every modifier, function keys and changes of the
// terminal's size, over an arbitrary program.
//
// An input starts with a header of 9 bytes:
//   0      rows of the terminal (1 to 96)
//   1      columns (60 to 123; fewer than 80 is a terminal too small)
//   2      option bits (colour, a failing KORV.OUT, damaged templates,
//          names for addresses, the CPU core)
//   3, 4   origin, high byte first
//   5, 6   start address
//   7, 8   file size (cut to what fits from the origin)
// The rest are keys. A byte below 0x80 is the character with that code,
// except LF (RETURN), ESC, TAB and BS. A byte from 0x80 on names a key and
// its modifiers and takes the next byte too: the character of a character
// key, the number of a function key, or the new rows of a size change.
// The memory image holds the input's bytes over and over.
//
// After every key the screen keeps its size and the window shows its
// address (below its name, with names); ESC or a quit command ends the run
// as the program would.
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "hex_text.h"
#include "instruction_decoder.h"
#include "mnemonic_file.h"
#include "symbol_table.h"
#include "viewer.h"

namespace {

using fuzzing::Require;

constexpr std::size_t kHeaderSize = 9;
constexpr int kKeyNameCount = static_cast<int>(korv::KeyName::Other) + 1;

// Option bits of byte 2.
constexpr std::uint8_t kColour = 1;
constexpr std::uint8_t kListingFails = 2;
constexpr std::uint8_t kDamagedTable = 4;
constexpr std::uint8_t kNames = 8;
constexpr std::uint8_t kCore = 16;

korv::Mnemonics ShippedMnemonics() {
    std::ifstream in(KORV_MNE_PATH, std::ios::binary);
    korv::Result<korv::Mnemonics> load = korv::ReadMnemonicTable(in);
    Require(load.HasValue(), "the shipped KORV.MNE loads", load.Failure());
    return *load;
}

// Entries of length 0, entries far longer than any instruction, flow
// breaks of both: what a damaged KORV.MNE can hold.
korv::MnemonicTable DamagedTable() {
    korv::MnemonicTable damaged = ShippedMnemonics().table;
    for (std::size_t opcode = 0; opcode < damaged.size(); ++opcode) {
        if (opcode % 3 == 0) damaged[opcode] = opcode % 2 == 0 ? "" : "NBNB";
        if (opcode % 7 == 1) damaged[opcode] = std::string(600, 'B') + " x $BBBB,$NBNB CCCC AA";
    }
    return damaged;
}

// The decoders are made once: they do not change while the viewer runs.
const korv::InstructionDecoder& Decoder(bool damaged) {
    static const korv::InstructionDecoder shipped(ShippedMnemonics());
    static const korv::InstructionDecoder broken(DamagedTable());
    return damaged ? broken : shipped;
}

// Names at every fifth address, and two for some: name rows throughout the
// window, names after operands, and u NAME that finds something.
const korv::SymbolTable& Names() {
    static const korv::SymbolTable names = [] {
        korv::SymbolTable table;
        for (std::uint32_t a = 0; a < korv::MemoryImage::kSize; a += 5) {
            table.Add({"n" + korv::LowerHex(a, 4), static_cast<std::uint16_t>(a)});
            if (a % 3 == 0) table.Add({"Zweit" + korv::LowerHex(a, 4), static_cast<std::uint16_t>(a)});
        }
        return table;
    }();
    return names;
}

class Feed {
public:
    Feed(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

korv::Key NextKey(Feed& feed, int& rows) {
    using korv::KeyName;
    const std::uint8_t b = feed.Next();
    if (b < 0x80) {
        switch (b) {
            case '\n':
                return korv::NamedKey(KeyName::Return);
            case 0x1B:
                return korv::NamedKey(KeyName::Escape);
            case '\t':
                return korv::NamedKey(KeyName::Tab);
            case 0x08:
                return korv::NamedKey(KeyName::Backspace);
            default:
                return korv::CharacterKey(b);
        }
    }
    const int index = b - 0x80;
    korv::Key key = korv::NamedKey(static_cast<KeyName>(index % kKeyNameCount),
                                   static_cast<std::uint8_t>((index / kKeyNameCount) % 8));
    const std::uint8_t extra = feed.Next();
    if (key.name == KeyName::Character) key.character = extra;
    if (key.name == KeyName::Function) key.function = static_cast<std::uint8_t>(extra % 13);
    if (key.name == KeyName::Resize) rows = 1 + extra % 96;
    return key;
}

void CheckScreen(const korv::Viewer& viewer, int rows, int columns, const korv::SymbolTable* names) {
    const korv::ScreenModel& screen = viewer.Screen();
    Require(screen.Rows() == rows, "the screen has the terminal's rows");
    for (int row = 1; row <= screen.Rows(); ++row)
        Require(screen.RowText(row).size() == korv::ScreenModel::kColumns, "every row is 80 columns wide");
    if (screen.CursorVisible())
        Require(screen.CursorRow() >= 1 && screen.CursorRow() <= rows && screen.CursorColumn() >= 1 &&
                    screen.CursorColumn() <= korv::ScreenModel::kColumns + 1,
                "the cursor is on the screen");
    const bool tooSmall = rows < korv::ViewerLayout::kMinimumRows || columns < korv::ViewerLayout::kMinimumColumns;
    if (tooSmall || viewer.HelpShown()) return;
    int addressRow = 2;
    if (const std::string* name = names != nullptr ? names->NameAt(viewer.DisassemblyAddress()) : nullptr) {
        Require(screen.RowText(2).starts_with(*name + ":"), "a named address has its name above it", screen.RowText(2));
        addressRow = 3;
    }
    Require(screen.RowText(addressRow).starts_with(korv::LowerHex(viewer.DisassemblyAddress(), 4) + " : "),
            "the window's first instruction shows its address", screen.RowText(addressRow));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize) return 0;
    int rows = 1 + data[0] % 96;
    const int columns = 60 + data[1] % 64;
    const std::uint8_t options = data[2];

    korv::ViewerSetup setup;
    setup.binaryFile = "prog.bin";
    setup.origin = static_cast<std::uint16_t>(data[3] << 8 | data[4]);
    setup.startAddress = static_cast<std::uint16_t>(data[5] << 8 | data[6]);
    setup.fileSize = std::min<std::uint32_t>(data[7] << 8 | data[8], 0x10000u - setup.origin);
    setup.rows = rows;
    setup.columns = columns;
    setup.colour = (options & kColour) != 0;
    const korv::SymbolTable* names = (options & kNames) != 0 ? &Names() : nullptr;
    setup.symbols = names;

    const std::uint8_t* keys = data + kHeaderSize;
    const std::size_t keyCount = size - kHeaderSize;
    korv::MemoryImage memory;
    if (keyCount > 0)
        for (std::uint32_t a = 0; a < korv::MemoryImage::kSize; ++a) memory.Set(a, keys[a % keyCount]);
    const korv::InstructionDecoder& decoder = Decoder((options & kDamagedTable) != 0);

    korv::ViewerServices services;
    const bool listingFails = (options & kListingFails) != 0;
    services.createListing = [listingFails]() -> std::unique_ptr<std::ostream> {
        if (listingFails) return nullptr;
        return std::make_unique<std::ostringstream>();
    };
    services.clock = [] { return korv::DateTime{2025, 1, 2, 3, 4, 5}; };
    // With the core, the file's bytes are what is loaded; a run is
    // interrupted at the first question, as by a key (after 65536
    // instructions at most).
    std::unique_ptr<korv::Machine> machine;
    if ((options & kCore) != 0) {
        std::vector<korv::Region> loaded;
        if (setup.fileSize > 0)
            loaded.push_back({setup.origin, static_cast<std::uint16_t>(setup.origin + setup.fileSize - 1)});
        machine = std::make_unique<korv::Machine>(memory, loaded);
        machine->Restart(setup.startAddress);
        setup.machine = machine.get();
        setup.cpuStart = setup.startAddress;
        services.keyPressed = [] { return true; };
    }
    korv::Viewer viewer(setup, decoder, memory, services);
    CheckScreen(viewer, rows, columns, names);

    Feed feed(keys, keyCount);
    while (!feed.Empty()) {
        const korv::Key key = NextKey(feed, rows);
        if (key.name == korv::KeyName::Resize) {
            // As the program's loop does: the terminal's new size goes to the viewer.
            viewer.Resize(rows, columns);
            CheckScreen(viewer, rows, columns, names);
            continue;
        }
        if (viewer.HandleKey(key) == korv::Viewer::Outcome::Quit) break;
        CheckScreen(viewer, rows, columns, names);
    }
    return 0;
}
