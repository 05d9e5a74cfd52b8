#include "korv_program.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "command_line.h"
#include "cp437.h"
#include "instruction_decoder.h"
#include "listing_writer.h"
#include "messages.h"
#include "mnemonic_file.h"
#include "program_file.h"
#include "project_version.h"
#include "symbol_file.h"
#include "viewer.h"
#include "viewer_layout.h"
#include "word_wrap.h"

namespace korv {
namespace {

int Usage(std::ostream& console, bool withOptions) {
    for (std::string_view line : text::kUsage) console << line << '\n';
    if (withOptions)
        for (std::string_view line : text::kOptions) console << line << '\n';
    return 0;
}

int Fail(std::ostream& console, const std::string& text) {
    console << text;
    console.flush();
    return kExitFailure;
}

// The help box needs 21 rows, the windows 80 columns.
bool LargeEnough(const Terminal& terminal) {
    return terminal.Rows() >= ViewerLayout::kMinimumRows && terminal.Columns() >= ViewerLayout::kMinimumColumns;
}

int RunViewer(Viewer& viewer, Terminal& terminal) {
    for (;;) {
        terminal.Show(viewer.Screen());
        const Key key = terminal.ReadKey();
        if (key.name == KeyName::Resize) {
            viewer.Resize(terminal.Rows(), terminal.Columns());
            continue;
        }
        if (viewer.HandleKey(key) == Viewer::Outcome::Quit) return 0;
    }
}

}  // namespace

int RunKorv(const std::vector<std::string>& words, ProgramEnvironment& environment) {
    std::ostream& console = environment.console;
    const Result<StartOptions> options = ParseCommandLine(words);
    // korv --list keeps standard output for the listing.
    const bool listing = options ? options->action == StartOptions::Action::List
                                 : std::find(words.begin(), words.end(), "--list") != words.end();
    std::ostream& errors = listing && environment.errors != nullptr ? *environment.errors : console;
    if (!options) return Fail(errors, options.Failure());
    switch (options->action) {
        case StartOptions::Action::Usage: return Usage(console, false);
        case StartOptions::Action::Help: return Usage(console, true);
        case StartOptions::Action::Version:
            console << text::kVersion << '\n' << veltrix::kPackageVersionLine << '\n';
            return 0;
        case StartOptions::Action::View:
        case StartOptions::Action::List: break;
    }
    auto shown = [&](const std::string& name) {
        return environment.commandLineIsUtf8 ? cp437::FromUtf8(name) : name;
    };

    const std::filesystem::path mnemonicPath = MnemonicFilePath(environment.programDirectory);
    const Result<Mnemonics> mnemonics = LoadMnemonicFile(mnemonicPath, shown(mnemonicPath.string()));
    if (!mnemonics) return Fail(errors, mnemonics.Failure());

    const std::string binaryName = shown(options->binaryFile);
    auto memory = std::make_unique<MemoryImage>();
    const Result<LoadedFile> file =
        LoadProgramFile(options->binaryFile, binaryName, options->format, options->origin, *memory);
    if (!file) return Fail(errors, file.Failure());

    // Every file is read before the screen is set up; names from all of
    // them, the first read of an address shown.
    SymbolTable symbols;
    for (const std::string& symbolFile : options->symbolFiles) {
        const Result<std::vector<NamedAddress>> names = LoadSymbolFile(symbolFile, shown(symbolFile));
        if (!names) return Fail(errors, names.Failure());
        symbols.Add(*names);
    }
    const SymbolTable* names = options->symbolFiles.empty() ? nullptr : &symbols;

    const InstructionDecoder decoder(*mnemonics);

    if (listing) {
        std::ostream& out = environment.listing != nullptr ? *environment.listing : console;
        const std::string text =
            ProgramListing(decoder, *memory, *file, options->startAddress, options->endAddress, names);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out.good()) return Fail(errors, ConsoleMessage(text::kListingOutputFailed));
        return 0;
    }

    Result<std::unique_ptr<Terminal>> opened = environment.openTerminal();
    if (!opened) return Fail(console, ConsoleMessage(opened.Failure()));
    std::unique_ptr<Terminal> terminal = std::move(*opened);
    if (!LargeEnough(*terminal)) {
        terminal.reset();  // gives the console back before the message
        return Fail(console, ConsoleMessage(text::kTerminalTooSmall));
    }

    ViewerSetup setup;
    setup.binaryFile = binaryName;
    setup.origin = static_cast<std::uint16_t>(file->origin);  // below 0x10000 once loaded
    setup.fileSize = file->span;
    setup.regionCount = static_cast<int>(file->regions.size());
    // A raw file starts at $fd01 unless told otherwise; a record file where
    // its start record says, or at its lowest byte.
    const bool records = file->format != FileFormat::Binary;
    setup.startAddress = options->startAddress.value_or(
        records ? file->startRecord.value_or(static_cast<std::uint16_t>(file->origin)) : kDefaultAddress);
    setup.rows = terminal->Rows();
    setup.columns = terminal->Columns();
    setup.colour = terminal->HasColour();
    setup.symbols = names;
    Viewer viewer(setup, decoder, *memory, {environment.createListing, environment.clock});
    RunViewer(viewer, *terminal);

    terminal.reset();  // clears the screen and gives the console back
    console << '\n' << text::kGoodbye << '\n';
    console.flush();
    return 0;
}

std::filesystem::path MnemonicFilePath(const std::filesystem::path& programDirectory) {
    std::filesystem::path beside = programDirectory / kMnemonicFileName;
    std::error_code error;
    if (std::filesystem::exists(beside, error)) return beside;
    std::filesystem::path installed =
        (programDirectory / KORV_DATA_DIRECTORY_FROM_PROGRAM / kMnemonicFileName).lexically_normal();
    if (std::filesystem::exists(installed, error)) return installed;
    return beside;
}

std::filesystem::path ProgramDirectory(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return std::filesystem::absolute(argv0 != nullptr ? argv0 : ".", error).parent_path();
}

namespace {

constexpr const char* kListingFileName = "KORV.OUT";

// KORV.OUT while the listing is written. A file the disk did not take whole
// is removed when it is closed, so that no cut-off listing stays behind the
// message that it was not written.
class ListingFile : public std::ofstream {
public:
    ListingFile() : std::ofstream(kListingFileName, std::ios::binary | std::ios::trunc) {}
    ~ListingFile() override {
        if (!is_open()) return;
        close();
        if (fail()) std::remove(kListingFileName);
    }
};

}  // namespace

std::unique_ptr<std::ostream> CreateListingFile() {
    auto file = std::make_unique<ListingFile>();
    if (!file->is_open()) return nullptr;
    return file;
}

}  // namespace korv
