#include "korv_program.h"

#include <algorithm>
#if defined(_WIN32)
#include "windows_api.h"
#endif

#include "analysed_listing.h"
#include "assembler_source.h"
#include "code_analysis.h"
#include "command_line.h"
#include "info_file.h"
#include "cp437.h"
#include "host_path.h"
#include "instruction_decoder.h"
#include "listing_writer.h"
#include "messages.h"
#include "mnemonic_file.h"
#include "program_file.h"
#include "replacing_file.h"
#include "project_version.h"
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

// What the listing forms and the viewer show of the loaded program.
struct ShownProgram {
    const std::string& binaryName;
    const SymbolTable* names;
    const CodeAnalysis* analysis;  // null where no form needs it
};

// korv --list in the form the options ask for.
int WriteListing(ProgramEnvironment& environment, std::ostream& errors, const StartOptions& options,
                 const InstructionDecoder& decoder, const MemoryImage& memory, const LoadedFile& file,
                 const ShownProgram& shown) {
    std::ostream& out = environment.listing != nullptr ? *environment.listing : environment.console;
    std::string text;
    switch (options.form) {
        case StartOptions::Form::Plain:
            text = ProgramListing(decoder, memory, file, options.startAddress, options.endAddress, shown.names);
            break;
        case StartOptions::Form::Analysed:
            text = AnalysedProgramListing(AnalysedListing(*shown.analysis, decoder, memory), file, options.startAddress,
                                          options.endAddress);
            break;
        case StartOptions::Form::Assembler:
            text = AssemblerSource(*shown.analysis, memory, file, shown.binaryName);
            break;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out.good()) return Fail(errors, ConsoleMessage(text::kListingOutputFailed));
    return 0;
}

// The interactive viewer until the user quits; a status other than 0 when it
// could not start.
int RunInViewer(ProgramEnvironment& environment, const StartOptions& options, const InstructionDecoder& decoder,
                MemoryImage& memory, const LoadedFile& file, std::uint16_t startAddress, const ShownProgram& shown) {
    Result<std::unique_ptr<Terminal>> opened = environment.openTerminal();
    if (!opened) return Fail(environment.console, ConsoleMessage(opened.Failure()));
    std::unique_ptr<Terminal> terminal = std::move(*opened);
    if (!LargeEnough(*terminal)) {
        terminal.reset();  // gives the console back before the message
        return Fail(environment.console, ConsoleMessage(text::kTerminalTooSmall));
    }

    ViewerSetup setup;
    setup.binaryFile = shown.binaryName;
    setup.origin = static_cast<std::uint16_t>(file.origin);  // below 0x10000 once loaded
    setup.fileSize = file.span;
    setup.regionCount = static_cast<int>(file.regions.size());
    setup.startAddress = startAddress;
    setup.rows = terminal->Rows();
    setup.columns = terminal->Columns();
    setup.colour = terminal->HasColour();
    setup.symbols = shown.names;
    setup.analysis = shown.analysis;
    setup.analysedView = options.form == StartOptions::Form::Analysed;
    // The core runs on the memory the windows show.
    Machine machine(memory, file.regions);
    setup.machine = &machine;
    setup.cpuStart = options.fromReset ? memory.WordAt(0xFFFE) : startAddress;
    machine.Restart(setup.cpuStart);
    Terminal& keys = *terminal;
    Viewer viewer(setup, decoder, memory,
                  {environment.createListing, environment.clock, [&keys] { return keys.KeyPressed(); }});
    RunViewer(viewer, *terminal);

    terminal.reset();  // clears the screen and gives the console back
    return 0;
}

}  // namespace

int RunKorv(const std::vector<std::string>& words, ProgramEnvironment& environment) {
    std::ostream& console = environment.console;
    const Result<StartOptions> options = ParseCommandLine(words);
    // korv --list and --trace keep standard output for the listing and the
    // trace.
    const bool listing = options ? options->action == StartOptions::Action::List
                                 : std::find(words.begin(), words.end(), "--list") != words.end();
    const bool trace = options
        ? options->action == StartOptions::Action::Trace
        : std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.starts_with("--trace"); });
    std::ostream& errors = (listing || trace) && environment.errors != nullptr ? *environment.errors : console;
    if (!options) return Fail(errors, options.Failure());
    switch (options->action) {
        case StartOptions::Action::Usage:
            return Usage(console, false);
        case StartOptions::Action::Help:
            return Usage(console, true);
        case StartOptions::Action::Version:
            console << text::kVersion << '\n' << veltrix::kPackageVersionLine << '\n';
            return 0;
        case StartOptions::Action::View:
        case StartOptions::Action::List:
        case StartOptions::Action::Trace:
            break;
    }
    auto shown = [&](const std::string& name) { return environment.commandLineIsUtf8 ? cp437::FromUtf8(name) : name; };

    const std::filesystem::path mnemonicPath = MnemonicFilePath(environment.programDirectory);
    const Result<Mnemonics> mnemonics = LoadMnemonicFile(mnemonicPath, shown(host::TextOfPath(mnemonicPath)));
    if (!mnemonics) return Fail(errors, mnemonics.Failure());

    const std::string binaryName = shown(options->binaryFile);
    auto memory = std::make_unique<MemoryImage>();
    const Result<LoadedFile> file = LoadProgramFile(host::PathFromText(options->binaryFile), binaryName,
                                                    options->format, options->origin, *memory, options->uprogbase);
    if (!file) return Fail(errors, file.Failure());

    // Every file is read before the screen is set up; names from all of
    // them, the first read of an address shown.
    SymbolTable symbols;
    // Names relative to an area of the assembler are placed once every
    // file is read, by the global names the linker's files give.
    std::vector<AreaRelativeName> relative;
    for (const std::string& symbolFile : options->symbolFiles) {
        const Result<SymbolFileContent> content =
            LoadSymbolFileContent(host::PathFromText(symbolFile), shown(symbolFile));
        if (!content) return Fail(errors, content.Failure());
        symbols.Add(content->names);
        relative.insert(relative.end(), content->relative.begin(), content->relative.end());
    }
    symbols.Add(PlaceRelativeNames(relative, symbols));
    const SymbolTable* names = options->symbolFiles.empty() ? nullptr : &symbols;

    InfoFile info;
    if (!options->infoFile.empty()) {
        Result<InfoFile> read = LoadInfoFile(host::PathFromText(options->infoFile), shown(options->infoFile));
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

    if (listing)
        return WriteListing(environment, errors, *options, decoder, *memory, *file,
                            {binaryName, names, analysis.get()});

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

    if (const int code = RunInViewer(environment, *options, decoder, *memory, *file, startAddress,
                                     {binaryName, names, analysis.get()});
        code != 0)
        return code;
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
#if defined(_WIN32)
    // The program's own file, wherever the command came from (PATH included).
    std::wstring module(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
    if (length > 0 && length < module.size()) {
        module.resize(length);
        return std::filesystem::path(module).parent_path();
    }
#endif
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return std::filesystem::absolute(argv0 != nullptr ? argv0 : ".", error).parent_path();
}

namespace {

constexpr const char* kListingFileName = "KORV.OUT";

// KORV.OUT while the listing is written: the text goes to a hidden file
// beside it, which the flush at the end of the listing renames to KORV.OUT.
// So a listing cut short (a full disk, a signal) never stands under the
// name, and a link named KORV.OUT is replaced, never written through. A
// write after that flush fails: the file is complete. A listing that fails
// takes the old KORV.OUT with it, as writing it anew always did, so that no
// earlier listing passes for the one that was asked for.
class ListingBuffer : public std::streambuf {
public:
    explicit ListingBuffer(veltrix::WriteCall write)
        : file_(kListingFileName, "korv", write), opened_(file_.error() == 0) {}
    ~ListingBuffer() override {
        if (opened_ && !written_) RemoveOldListing();
    }
    bool opened() const { return opened_; }

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        if (committed_) return 0;
        file_.Write(std::string_view(data, static_cast<std::size_t>(count)));
        return file_.error() == 0 ? count : 0;
    }
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }
    int sync() override {
        if (committed_) return written_ ? 0 : -1;
        committed_ = true;
        written_ = file_.Commit() == 0;
        return written_ ? 0 : -1;
    }

private:
    static void RemoveOldListing() {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(kListingFileName, error);
        if (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status))
            std::filesystem::remove(kListingFileName, error);
    }

    veltrix::ReplacingFile file_;
    const bool opened_;
    bool committed_ = false;
    bool written_ = false;
};

class ListingFile : public std::ostream {
public:
    explicit ListingFile(veltrix::WriteCall write) : std::ostream(nullptr), buffer_(write) { rdbuf(&buffer_); }
    bool opened() const { return buffer_.opened(); }

private:
    ListingBuffer buffer_;
};

}  // namespace

std::unique_ptr<std::ostream> CreateListingFile() { return CreateListingFileWith(nullptr); }

std::unique_ptr<std::ostream> CreateListingFileWith(veltrix::WriteCall write) {
    auto file = std::make_unique<ListingFile>(write);
    if (!file->opened()) return nullptr;
    return file;
}

}  // namespace korv
