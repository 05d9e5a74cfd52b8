#include "driver/driver.h"

#include <iterator>

#include <optional>
#include <new>
#include <ostream>

#include "ascii_text.h"
#include "core/code/byte_code.h"
#include "core/diagnostics.h"
#include "core/emission.h"
#include "core/symbol_recording.h"
#include "core/text/text_rules.h"
#include "core/text/texts.h"
#include "driver/command_line.h"
#include "driver/dat_writer.h"
#include "driver/project_file.h"
#include "driver/reformat.h"
#include "expressions/predefined_names.h"
#include "listing/listing_output.h"
#include "project_version.h"
#include "source/file_names.h"
#include "source/line_reader.h"
#include "source/source_encoding.h"
#include "source/tokenizer.h"
#include "statements/handlers.h"
#include "symbols/labels.h"

namespace velco {
namespace {

// One more than the longest line compiled, so that a longer one is noticed.
constexpr std::size_t kKeptLineLength = kMaxLineLength + 1;

std::string SourceFileName(const std::string& commandText) { return UpperCased(ascii::TrimBlanks(commandText)); }

bool IsUsableSourceName(const std::string& name) {
    return !name.empty() && name.find_first_of("?*") == std::string::npos;
}

void PrintBanner(std::ostream& out, const RunOptions& options) {
    out << '\n' << options.bannerPrefix << DecimalText(options.imageLimit + 1LL) << " BASIC-Bytes frei\n";
}

constexpr std::string_view kDatExtension = ".dat";
constexpr std::string_view kListingExtension = ".lst";
constexpr std::string_view kSymbolExtension = ".sym";
constexpr std::string_view kDependencyExtension = ".d";

// The .dat and the listing files sit beside the source, named after it; with
// -o the .dat is the file given, and the others take its folder and name.
std::string OutputFileName(const Compiler& c, std::string_view extension) {
    const std::string& given = c.settings.outputFile;
    if (!given.empty() && extension == kDatExtension) return given;
    const PathParts parts = SplitPath(given.empty() ? c.sourceFile : given);
    return parts.directory + parts.base + std::string(extension);
}

// A path as make reads it in a rule: blanks, "#" and "$" escaped.
std::string MakePath(std::string_view path) {
    std::string out;
    for (char ch : path) {
        if (ch == ' ' || ch == '#') out += '\\';
        if (ch == '$') out += '$';
        out += ch;
    }
    return out;
}

// make's rule for the .dat: it depends on every file the program read.
void WriteDependencyText(Compiler& c, TextSink& sink) {
    std::string line = MakePath(c.files.DisplayName(OutputFileName(c, kDatExtension))) + ":";
    for (std::size_t i = 0; i < c.sourceFiles.size(); ++i)
        line += " " + MakePath(c.sourceFiles[static_cast<int>(i)].displayPath);
    for (const std::string& data : c.dataFilesRead) line += " " + MakePath(c.files.DisplayName(data));
    line += '\n';
    sink.Write(line);
}

// The version line of the banner without the free bytes that follow it.
std::string VersionLine(const RunOptions& options) {
    std::string line = options.bannerPrefix;
    while (!line.empty() && (line.back() == ' ' || line.back() == '-')) line.pop_back();
    return line;
}

void AddIncludeRecord(Compiler& c) {
    AddRecord(c, RecordKind::kIncludeReturn,
              IncludeReturn{c.reading.currentSource, c.reading.filePosition, c.reading.tokenIndex});
}

// Compiles the statements of the current line from c.reading.tokenIndex on.
// Returns false when an INCLUDE asks to switch files.
bool CompileLine(Compiler& c) {
    const int count = c.reading.tokens.count();
    for (int k = c.reading.tokenIndex; k <= count - 1;) {
        c.reading.tokenIndex = k;
        c.output.spans.BeginStatement(Here(c), c.reading.filePosition);
        CompileStatement(c, c.reading.tokenIndex);
        if (c.include.pending) return false;
        k = c.reading.tokenIndex + 1;
    }
    // A handler that left the token index beyond the line's last token is
    // a fault of the compiler, not of the program: "P>IANZ", the position is
    // past the number of tokens. The line is counted as an error so that no
    // .dat file is written from code that may be cut short.
    if (c.reading.tokenIndex > count) PrintCountedLine(c, "Interner Fehler P>IANZ");
    c.reading.tokenIndex = 0;
    CloseSingleLineIfs(c);
    return true;
}

// A line of a UTF-8 file in code page 437, its first fault reported.
std::string LineInCodePage(Compiler& c, std::string_view line) {
    if (c.reading.filePosition == 0 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    std::optional<Utf8Fault> fault;
    std::string converted = Cp437FromUtf8(line, kKeptLineLength, fault, &c.reading.lineByteStarts);
    // The line of an INCLUDE is read again after the included file (from
    // the statement after it); its fault has been reported already.
    const bool readAgain = c.reading.tokenIndex > 0;
    if (fault && !readAgain && FaultMatters(*fault, converted)) {
        PrintCountedLine(c, Utf8FaultText(*fault), SpanOfCharacters(c.reading, fault->column, 1));
    }
    return converted;
}

// Reads the current file from c.reading.filePosition; returns when it ends or an
// INCLUDE switches to another file.
void CompileCurrentFile(Compiler& c) {
    c.reading.isMainFile = c.reading.currentFile == c.sourceFile;
    c.reading.currentSource = c.sourceFiles.Add(c.reading.currentFile, c.files.DisplayName(c.reading.currentFile));
    if (c.names.recording() && c.reading.filePosition == 0)
        c.names.Opened(c.reading.currentFile, c.reading.currentSource);
    OpenResult opened = c.files.OpenForReading(c.reading.currentFile);
    if (!opened.stream) return;  // vanished since it was checked: nothing to read
    // Without -W the encoding is chosen at the file's first byte of 0x80 or
    // more: a file of ASCII alone is read once, not twice.
    std::optional<bool> utf8 = c.settings.warnings ? FileReadsAsUtf8(c, c.reading.currentFile, *opened.stream)
                                                   : KnownEncoding(c, c.reading.currentFile);
    // A code page 437 character takes up to three bytes in UTF-8.
    const auto keep = [](bool asUtf8) { return asUtf8 ? 3 * kKeptLineLength : kKeptLineLength; };
    LineReader reader(*opened.stream, keep(utf8.value_or(false)));
    if (c.reading.isMainFile && c.reading.filePosition == 0) c.output.spans.ReserveFor(reader.Size());
    reader.Seek(c.reading.filePosition);
    std::string_view line;
    std::string converted;  // the line of a UTF-8 file in code page 437
    // A file that resumes after an INCLUDE starts with the INCLUDE's line again.
    bool resumed = c.reading.tokenIndex > 0;
    for (;;) {
        c.reading.filePosition = reader.offset();
        if (!reader.ReadLine(line)) return;
        if (!utf8.has_value() && !cp437::IsAscii(line)) {
            // The choice is made now, and the line read again under it.
            utf8 = FileReadsAsUtf8(c, c.reading.currentFile, *opened.stream);
            reader.SetKeep(keep(*utf8));
            reader.Seek(c.reading.filePosition);
            continue;
        }
        c.reading.lineByteStarts.clear();
        if (utf8.value_or(false)) {
            converted = LineInCodePage(c, line);
            line = converted;
        }
        if (reader.longerThanKept() && line.size() > kKeptLineLength) line = line.substr(0, kKeptLineLength);
        if (c.notes)
            c.notes->BeginLine(c.reading.currentSource, c.reading.currentFileLine, line, resumed,
                               c.output.sysBytes.size(), c.output.spans.current().statement);
        TokenizeLine(c, line);
        if (c.notes && c.notes->keepWords && !resumed)
            c.notes->AddWords(c.reading.currentSource, c.reading.currentFileLine, c.reading.tokens);
        resumed = false;
        if (!CompileLine(c)) return;
        if (c.reading.isMainFile) ++c.reading.lineNumber;
        ++c.reading.currentFileLine;
    }
}

// Switches to the included file, or back to the file that included the one
// just finished. False when all source text has been compiled.
bool NextFile(Compiler& c) {
    if (c.include.pending) {
        AddIncludeRecord(c);
        c.reading.currentFile = c.include.file;
        c.reading.filePosition = 0;
        c.reading.tokenIndex = 0;
        c.reading.currentFileLine = 1;
        c.include.pending = false;
        return true;
    }
    const int record = c.symbols.NewestOpen(RecordKind::kIncludeReturn);
    if (record < 0) return false;
    --c.include.depth;
    const Record& entry = c.symbols.RecordOf(record);
    const IncludeReturn& back = entry.As<IncludeReturn>();
    c.reading.currentFile = c.sourceFiles[back.source].name;
    c.reading.filePosition = back.filePosition;
    c.reading.tokenIndex = back.tokenIndex;
    c.reading.currentFileLine = entry.where.line;  // the INCLUDE line is read again
    c.symbols.Close(record);
    return true;
}

// Names the program defines and never uses; the two constants that place the
// program in memory are read by the compiler itself.
void WarnAboutUnusedNames(Compiler& c) {
    for (const NameDefinition& d : c.names.definitions()) {
        if (d.name == "URAMBASE" || d.name == "UPROGBASE") continue;
        if (c.names.UseCount(d) == 0) PrintWarningAt(c, d.where, d.token, text::UnusedName(d.name));
    }
}

void PrintClosingReport(Compiler& c) {
    c.out << DecimalText(c.output.image.codeEnd() - ProgramImage::kCodeStart) << " BASIC-Bytes, "
          << DecimalText(static_cast<long long>(c.output.sysBytes.size())) << " SYS-Bytes und "
          << DecimalText(c.output.ramBytesUsed) << " RAM-Bytes belegt\n";
}

void Finish(Compiler& c, const RunOptions& options) {
    c.output.spans.BeginProgramEnd();
    EmitOp(c, Op::kEnd);
    if (c.output.image.codeEnd() % 2 != 0) EmitOp(c, Op::kEnd);  // the interpreter reads the program in words
    ResolveLabelReferences(c);
    if (c.settings.warnings) WarnAboutUnusedNames(c);
    if (c.errorCount != 0) {
        c.out << DecimalText(c.errorCount) << " Fehler gefunden\n";
        return;
    }
    // The classic form reports before it writes; the gnu form reports only
    // what it has written.
    const bool reportFirst = c.settings.diagnostics == DiagnosticForm::kClassic;
    if (reportFirst) PrintClosingReport(c);
    std::vector<OutputFile> outputs;
    std::optional<ListingFiles> listing;
    if (c.notes && c.settings.listing) {
        c.output.spans.EndAt(c.output.image.codeEnd());
        listing.emplace(c, VersionLine(options));
        outputs.push_back(
            {OutputFileName(c, kListingExtension), [&listing](TextSink& sink) { listing->WriteListing(sink); }});
        outputs.push_back(
            {OutputFileName(c, kSymbolExtension), [&listing](TextSink& sink) { listing->WriteSymbols(sink); }});
    }
    outputs.push_back({OutputFileName(c, kDatExtension), [&c](TextSink& sink) { WriteDatText(c, sink); }});
    if (c.settings.dependencies)
        outputs.push_back(
            {OutputFileName(c, kDependencyExtension), [&c](TextSink& sink) { WriteDependencyText(c, sink); }});
    WriteOutputFiles(c, outputs);
    if (!reportFirst) PrintClosingReport(c);
    c.exitStatus = 0;
}

void Run(Compiler& c, const std::string& commandLine, const RunOptions& options) {
    AddPredefinedNames(c);
    if (c.notes) c.notes->predefinedEntries = c.symbols.size();
    c.sourceFile = SourceFileName(commandLine);
    PrintBanner(c.out, options);
    if (!IsUsableSourceName(c.sourceFile)) {
        PrintRunError(c, "Aufruf: VELCO datei.bas");
        RunMessageStream(c.out, *c.diagnostics, c.settings.diagnostics) << text::HelpHint(options.programName) << '\n';
        return;
    }
    // "velco hallo" compiles HALLO.BAS when there is no file HALLO.
    if (!c.files.Exists(c.sourceFile) && c.files.Exists(c.sourceFile + ".BAS")) c.sourceFile += ".BAS";
    if (!c.files.Exists(c.sourceFile)) {
        PrintRunError(c, "Datei '" + c.sourceFile + "' nicht gefunden.");
        return;
    }
    // Old output files go first: one that stayed would look like the result
    // of this run. The listing files are touched only when asked for; they
    // are only set aside, since the new ones are written over their room.
    struct OldOutput {
        std::string_view extension;
        bool setAside;
        bool asked;
    };
    const OldOutput olds[] = {{kDatExtension, false, true},
                              {kListingExtension, true, c.settings.listing},
                              {kSymbolExtension, true, c.settings.listing},
                              {kDependencyExtension, true, c.settings.dependencies}};
    for (const OldOutput& o : olds) {
        if (!o.asked) continue;
        const std::string old = OutputFileName(c, o.extension);
        if (c.files.Exists(old) && !(o.setAside ? c.files.SetAside(old) : c.files.Remove(old))) {
            PrintRunError(c, "Datei '" + old + "' konnte nicht geloescht werden");
            return;
        }
    }
    c.output.image.Create(options.imageLimit);
    c.reading.currentFile = c.sourceFile;
    c.reading.filePosition = 0;
    c.reading.tokenIndex = 0;
    c.reading.lineNumber = 1;
    c.reading.currentFileLine = 1;
    do {
        CompileCurrentFile(c);
    } while (NextFile(c));
    Finish(c, options);
}

// One compilation with the user's settings; diagnostics of the gnu form go to `err`.
int Compile(const std::string& sourceText, const RunSettings& settings, std::ostream& out, std::ostream& err,
            FileSystem& files, const RunOptions& options) {
    Compiler c(out, files, options.features);
    c.settings = settings;
    if (settings.warnings) c.settings.record.names = true;  // the unused check reads them
    if (c.settings.record.names) c.names.StartRecording();
    c.programName = options.programName;
    if (settings.diagnostics == DiagnosticForm::kGnu) c.diagnostics = &err;
    ListingNotes notes;
    notes.keepWords = settings.record.tokens;
    if (settings.listing || settings.record.tokens) c.notes = &notes;
    if (settings.listing || options.recordSpans) c.output.spans.StartRecording(options.recordSpans);
    if (options.onStart) options.onStart(c);
    try {
        Run(c, sourceText, options);
    } catch (const FatalStop&) {
        c.exitStatus = 255;
    } catch (const std::bad_alloc&) {
        PrintRunError(c, "Zuwenig freier DOS-Speicher an Adresse " + DecimalText(failure_place::kOutOfMemory));
        c.exitStatus = 255;
    } catch (const std::exception&) {
        PrintRunError(c, InternalErrorText(internal_error::kUnexpected, failure_place::kUnexpectedException));
        c.exitStatus = 255;
    }
    files.DiscardSetAside();  // old listing files that no new ones were written over
    out.flush();
    err.flush();
    if (options.onFinish) options.onFinish(c);
    return c.exitStatus;
}

}  // namespace

namespace {

// velco --reformat FILE: the file in the one layout on standard output, or
// written back over the file with -i. Nothing is compiled; no banner.
int ReformatFile(const CommandLine& line, std::ostream& out, std::ostream& err, FileSystem& files,
                 const RunOptions& options) {
    const std::string name = SourceFileName(line.sourceText);
    const DiagnosticForm form = line.settings.diagnostics;
    if (!IsUsableSourceName(name)) {
        PrintRunError(out, err, form, options.programName, "Aufruf: VELCO datei.bas");
        RunMessageStream(out, err, form) << text::HelpHint(options.programName) << '\n';
        return 255;
    }
    OpenResult opened = files.Exists(name) ? files.OpenForReading(name) : OpenResult{};
    if (!opened.stream) {
        PrintRunError(out, err, form, options.programName, "Datei '" + name + "' nicht gefunden.");
        return 255;
    }
    const std::string text((std::istreambuf_iterator<char>(*opened.stream)), std::istreambuf_iterator<char>());
    const std::string formatted = Reformat(text);
    if (!line.inPlace) {
        std::ostream& text = options.rawOut != nullptr ? *options.rawOut : out;
        text << formatted;
        text.flush();
        return 0;
    }
    if (formatted != text && files.WriteFile(name, formatted) != 0) {
        PrintRunError(out, err, form, options.programName, "Datei '" + name + "' konnte nicht geschrieben werden");
        return 255;
    }
    return 0;
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, FileSystem& files,
               const RunOptions& options) {
    const CommandLine line = ParseCommandLine(arguments, [&files](const std::string& text) {
        const std::string name = SourceFileName(text);
        return IsUsableSourceName(name) && (files.Exists(name) || files.Exists(name + ".BAS"));
    });
    switch (line.action) {
        case CommandLine::Action::kHelp:
            out << text::HelpText(options.programName);
            out.flush();
            return 0;
        case CommandLine::Action::kVersion:
            out << options.versionLine << '\n' << veltrix::kPackageVersionLine << '\n';
            out.flush();
            return 0;
        case CommandLine::Action::kRefuse: {
            PrintBanner(out, options);
            const DiagnosticForm form = line.settings.diagnostics;
            PrintRunError(
                out, err, form, options.programName,
                line.missingValue ? text::MissingOptionValue(line.refusedWord) : text::UnknownOption(line.refusedWord));
            RunMessageStream(out, err, form) << text::HelpHint(options.programName) << '\n';
            out.flush();
            err.flush();
            return 255;
        }
        case CommandLine::Action::kReformat:
            return ReformatFile(line, out, err, files, options);
        case CommandLine::Action::kCompile:
            break;
    }
    // Several file names are refused with the usage, as no name is.
    if (line.severalNames) return Compile("", line.settings, out, err, files, options);
    if (line.project) return Compile(ProjectMainFile(files, line.sourceText), line.settings, out, err, files, options);
    return Compile(line.sourceText, line.settings, out, err, files, options);
}

int RunCompiler(const std::string& commandLine, std::ostream& out, FileSystem& files, const RunOptions& options) {
    return Compile(commandLine, RunSettings{}, out, out, files, options);
}

int RunCompiler(const std::string& commandLine, const RunSettings& settings, std::ostream& out, std::ostream& err,
                FileSystem& files, const RunOptions& options) {
    return Compile(commandLine, settings, out, err, files, options);
}

}  // namespace velco
