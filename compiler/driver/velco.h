// The compiler for the programs that run it in their own process: the
// language server, the benchmarks and the fuzz targets of whole runs. They
// include this header and no other of the compiler's; tests and the fuzz
// targets of one unit reach into the layers they test.
//
// A run in process is a run of the command line (RunCompiler, RunProgram)
// with hooks in its RunOptions:
//   - FullBuildOptions() or ReducedBuildOptions() give the options of the
//     two builds, and RunSettings what the run checks and records
//     (warnings, the form and columns of diagnostics, RecordChoice).
//   - onStart receives the fresh Compiler: attach a ListingNotes to
//     Compiler::notes to keep the tokens and notes of every line, and a
//     function to Compiler::onDiagnostic to receive every error, warning
//     and hint as a DiagnosticEvent, with the token it is about.
//   - onFinish receives the Compiler when the run has ended, whatever the
//     outcome; what it holds is valid only during the call: the files read
//     (Compiler::sourceFiles), the names with where each is defined and
//     used (Compiler::names, recorded on request), the symbol list, the
//     program image and the spans the statements emitted (Compiler::output,
//     with RunOptions::recordSpans). listing::ProgramNames gathers the
//     program's own names from it as the listing shows them.
//   - The file access is a FileSystem: the host's, or one in memory
//     (MemoryFileSystem) for text an editor has not saved.
//
// Beside the run: Reformat() lays out BASIC source as velco --reformat does,
// ProjectMainFile() finds the main file a .velco names, IsReservedWord()
// and ReservedWords() give the words no name may be, UpperCased() is the
// compiler's own case rule for names, with the code page 437 letters.
#pragma once

#include "core/code/byte_code_text.h"
#include "core/compiler_context.h"
#include "core/records/listing_notes.h"
#include "core/records/name_index.h"
#include "core/records/source_position.h"
#include "core/records/symbol_list.h"
#include "core/run_settings.h"
#include "core/text/hex_digits.h"
#include "core/text/text_rules.h"
#include "driver/build_variants.h"
#include "driver/driver.h"
#include "driver/project_file.h"
#include "driver/reformat.h"
#include "listing/program_names.h"
#include "listing/symbol_sections.h"
#include "source/file_system.h"
#include "symbols/name_checks.h"
