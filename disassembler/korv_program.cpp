#include "korv_program.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "analysed_listing.h"
#include "assembler_source.h"
#include "code_analysis.h"
#include "command_line.h"
#include "info_file.h"
#include "cp437.h"
#include "instruction_decoder.h"
#include "listing_writer.h"
#include "messages.h"
#include "mnemonic_file.h"
#include "program_file.h"
#include "symbol_file.h"
#include "trace.h"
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
    // korv --list and --trace keep standard output for the listing and the
    // trace.
    const bool listing = options ? options->action == StartOptions::Action::List
                                 : std::find(words.begin(), words.end(), "--list") != words.end();
    const bool trace = options ? options->action == StartOptions::Action::Trace
                               : std::any_of(words.begin(), words.end(),
                                             [](const std::string& w) { return w.starts_with("--trace"); });
    std::ostream& errors = (listing || trace) && environment.errors != nullptr ? *environment.errors : console;
    if (!options) return Fail(errors, options.Failure());
    switch (options->action) {
        case StartOptions::Action::Usage: return Usage(console, false);
        case StartOptions::Action::Help: return Usage(console, true);
        case StartOptions::Action::Version: console << text::kVersion << '\n'; return 0;
        case StartOptions::Action::View:
        case StartOptions::Action::List:
        case StartOptions::Action::Trace: break;
    }
    auto shown = [&](const std::string& name) {
        return environment.commandLineIsUtf8 ? cp437::FromUtf8(name) : name;
    };

    const std::filesystem::path mnemonicPath = environment.programDirectory / "KORV.MNE";
    const Result<Mnemonics> mnemonics = LoadMnemonicFile(mnemonicPath, shown(mnemonicPath.string()));
    if (!mnemonics) return Fail(errors, mnemonics.Failure());

    const std::string binaryName = shown(options->binaryFile);
    auto memory = std::make_unique<MemoryImage>();
    const Result<LoadedFile> file =
        LoadProgramFile(options->binaryFile, binaryName, options->format, options->origin, *memory, options->uprogbase);
    if (!file) return Fail(errors, file.Failure());

    // Every file is read before the screen is set up; names from all of
    // them, the first read of an address shown.
    SymbolTable symbols;
    // Names relative to an area of the assembler are placed once every
    // file is read, by the global names the linker's files give.
    std::vector<AreaRelativeName> relative;
    for (const std::string& symbolFile : options->symbolFiles) {
        const Result<SymbolFileContent> content = LoadSymbolFileContent(symbolFile, shown(symbolFile));
        if (!content) return Fail(errors, content.Failure());
        symbols.Add(content->names);
        relative.insert(relative.end(), content->relative.begin(), content->relative.end());
    }
    symbols.Add(PlaceRelativeNames(relative, symbols));
    const SymbolTable* names = options->symbolFiles.empty() ? nullptr : &symbols;

    InfoFile info;
    if (!options->infoFile.empty()) {
        Result<InfoFile> read = LoadInfoFile(options->infoFile, shown(options->infoFile));
        if (!read) return Fail(errors, read.Failure());
        info = std::move(*read);
    }

    const InstructionDecoder decoder(*mnemonics);

    // A raw file starts at $fd01 unless told otherwise; a record file where
    // its start record says, or at its lowest byte.
    const bool records = file->format != FileFormat::Binary;
    const std::uint16_t startAddress = options->startAddress.value_or(
        records ? file->startRecord.value_or(static_cast<std::uint16_t>(file->origin)) : kDefaultAddress);

    // The analysis, for the forms that show it and the viewer's analysed view.
    AnalysisInput input;
    input.memory = memory.get();
    input.regions = file->regions;
    // The start is an entry point where it says where code begins: given on
    // the command line, a start record, a .dat's SYS bytes, a raw file at
    // $fd01. A default start elsewhere says nothing of the code.
    if (options->startAddress || file->startRecord || (!records && file->origin == kDefaultAddress))
        input.entries.push_back(startAddress);
    input.entries.insert(input.entries.end(), options->entries.begin(), options->entries.end());
    input.symbols = names;
    input.info = &info;
    const bool analysed = options->form != StartOptions::Form::Plain;
    std::unique_ptr<CodeAnalysis> analysis =
        analysed || (!listing && !trace) ? std::make_unique<CodeAnalysis>(input) : nullptr;

    if (listing) {
        std::ostream& out = environment.listing != nullptr ? *environment.listing : console;
        std::string text;
        switch (options->form) {
            case StartOptions::Form::Plain:
                text = ProgramListing(decoder, *memory, *file, options->startAddress, options->endAddress, names);
                break;
            case StartOptions::Form::Analysed:
                text = AnalysedProgramListing(AnalysedListing(*analysis, decoder, *memory), *file,
                                              options->startAddress, options->endAddress);
                break;
            case StartOptions::Form::Assembler:
                text = AssemblerSource(*analysis, *memory, *file, binaryName);
                break;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out.good()) return Fail(errors, ConsoleMessage(text::kListingOutputFailed));
        return 0;
    }

    if (trace) {
        std::ostream& out = environment.listing != nullptr ? *environment.listing : console;
        TraceOptions run;
        run.count = options->traceCount;
        run.start = startAddress;
        run.fromReset = options->fromReset;
        run.quiet = options->quiet;
        run.breakpoints = options->breakpoints;
        const int code = RunTrace(run, decoder, *memory, file->regions, out, errors, names);
        if (!out.good()) return Fail(errors, ConsoleMessage(text::kListingOutputFailed));
        return code;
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
    setup.startAddress = startAddress;
    setup.rows = terminal->Rows();
    setup.columns = terminal->Columns();
    setup.colour = terminal->HasColour();
    setup.symbols = names;
    setup.analysis = analysis.get();
    setup.analysedView = options->form == StartOptions::Form::Analysed;
    // The core runs on the memory the windows show.
    Machine machine(*memory, file->regions);
    setup.machine = &machine;
    setup.cpuStart = options->fromReset ? static_cast<std::uint16_t>(memory->At(0xFFFE) << 8 | memory->At(0xFFFF))
                                        : startAddress;
    machine.Restart(setup.cpuStart);
    Terminal& keys = *terminal;
    Viewer viewer(setup, decoder, *memory, {environment.createListing, environment.clock, [&keys] { return keys.KeyPressed(); }});
    RunViewer(viewer, *terminal);

    terminal.reset();  // clears the screen and gives the console back
    console << '\n' << text::kGoodbye << '\n';
    console.flush();
    return 0;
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
