// Every example in docs/*.md is compiled or run, and what the text says it
// gives is what it gives. The documents mark their examples with the info
// word of a fenced block (docs/README.md describes the format for writers):
//
//   ```basic [FILE] [velco084] [OPTION ...]   a program, written to FILE
//                                             (PROG.BAS) and compiled
//   ```bytes / ```sys                         its BASIC / SYS bytes in hex
//   ```messages                               the compiler's output after the banner
//   ```file NAME [hex]                        a file the next examples use
//   ```console                                "$ command" lines, each followed
//                                             by its output; a status other
//                                             than 0 shown by "$ echo $?"
//
// Files and programs belong to the section (the text up to the next heading)
// they are written in; each program and each console block runs in a fresh
// directory that holds the files of its section written before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "program_run.h"

namespace veltrix::docs {
namespace {

namespace fs = std::filesystem;

struct Block {
    std::string info;     // the words after the opening fence
    std::string content;  // the lines between the fences, each ended by "\n"
    int line = 0;         // line of the opening fence
};

struct FileToWrite {
    std::string name;
    std::string content;
};

// One checked example: a program with its expectations, or a console block.
struct DocExample {
    std::string name;                // for the test's name
    std::string where;               // document and line, for failure messages
    std::vector<FileToWrite> files;  // of the section, written before it
    Block program;                   // info "basic ..." or "console"
    std::vector<Block> expectations;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string FirstWord(const std::string& info) {
    const auto words = Words(info);
    return words.empty() ? "" : words.front();
}

std::string Slug(const std::string& heading) {
    std::string slug;
    bool gap = false;
    for (char c : heading) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !slug.empty()) slug += '_';
            slug += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return slug.empty() ? "Top" : slug;
}

// Splits a document into its headings and fenced blocks, in order.
struct Piece {
    bool heading = false;
    std::string text;  // heading text
    Block block;
};

std::vector<Piece> Pieces(const std::string& document) {
    std::vector<Piece> pieces;
    std::istringstream in(document);
    std::string line;
    int number = 0;
    bool inside = false;
    Block current;
    while (std::getline(in, line)) {
        ++number;
        if (line.starts_with("```")) {
            if (!inside) {
                current = Block{line.substr(3), "", number};
                inside = true;
            } else {
                pieces.push_back(Piece{false, "", current});
                inside = false;
            }
        } else if (inside) {
            current.content += line + "\n";
        } else if (line.starts_with("#")) {
            pieces.push_back(Piece{true, line.substr(line.find_first_not_of('#')), {}});
        }
    }
    return pieces;
}

bool IsExpectation(const std::string& kind) { return kind == "bytes" || kind == "sys" || kind == "messages"; }

std::vector<DocExample> ExamplesOf(const fs::path& document, std::vector<std::string>& problems) {
    std::vector<DocExample> examples;
    const std::string stem = document.stem().string();
    const std::vector<Piece> pieces = Pieces(ReadFile(document));
    std::vector<FileToWrite> files;
    std::string heading = "Top";
    std::map<std::string, int> used;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.heading) {
            heading = Slug(piece.text);
            files.clear();
            continue;
        }
        const std::string kind = FirstWord(piece.block.info);
        const std::string where = document.filename().string() + ":" + std::to_string(piece.block.line);
        if (kind == "file") {
            const auto words = Words(piece.block.info);
            if (words.size() < 2)
                problems.push_back(where + ": file block without a name");
            else
                files.push_back({words[1], words.size() > 2 && words[2] == "hex"
                                               ? [&] {
                                                     std::string bytes;
                                                     for (int b : ParseHexBytes(piece.block.content))
                                                         bytes += static_cast<char>(b);
                                                     return bytes;
                                                 }()
                                               : piece.block.content});
            continue;
        }
        if (IsExpectation(kind)) {
            problems.push_back(where + ": " + kind + " block after no program");
            continue;
        }
        if (kind != "basic" && kind != "console") continue;

        DocExample example;
        example.where = where;
        example.files = files;
        example.program = piece.block;
        while (i + 1 < pieces.size() && !pieces[i + 1].heading && IsExpectation(FirstWord(pieces[i + 1].block.info)))
            example.expectations.push_back(pieces[++i].block);
        if (kind == "basic") {
            const auto words = Words(piece.block.info);
            const std::string file =
                words.size() > 1 && !words[1].starts_with("-") && words[1] != "velco084" ? words[1] : "PROG.BAS";
            files.push_back({file, piece.block.content});
            const bool usedByConsole =
                i + 1 < pieces.size() && !pieces[i + 1].heading && FirstWord(pieces[i + 1].block.info) == "console";
            if (example.expectations.empty()) {
                if (!usedByConsole) problems.push_back(where + ": program without bytes, sys or messages after it");
                continue;
            }
            example.files.push_back(files.back());
        } else if (!example.expectations.empty()) {
            problems.push_back(where + ": console block followed by " + example.expectations.front().info);
        }
        example.name = stem + "_" + heading + "_" + std::to_string(++used[heading]);
        examples.push_back(example);
    }
    return examples;
}

std::vector<fs::path> Documents() {
    std::vector<fs::path> documents;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "docs"))
        if (entry.path().extension() == ".md") documents.push_back(entry.path());
    std::sort(documents.begin(), documents.end());
    return documents;
}

std::vector<std::string> g_problems;

std::vector<DocExample> AllExamples() {
    std::vector<DocExample> all;
    for (const fs::path& document : Documents())
        for (DocExample& e : ExamplesOf(document, g_problems)) all.push_back(std::move(e));
    return all;
}

// Lines as printed, each without trailing blanks (fenced blocks in Markdown
// cannot show them reliably).
std::string Trimmed(const std::string& text) {
    std::istringstream in(text);
    std::string result;
    for (std::string line; std::getline(in, line);) {
        line.erase(line.find_last_not_of(" \r") + 1);
        result += line + "\n";
    }
    return result;
}

void WriteFiles(const ScratchDirectory& dir, const std::vector<FileToWrite>& files) {
    for (const FileToWrite& f : files) dir.Write(f.name, f.content);
}

void CheckProgram(const DocExample& e) {
    ScratchDirectory dir;
    WriteFiles(dir, e.files);
    const auto words = Words(e.program.info);
    std::string program = "velco", options, file = "PROG.BAS";
    for (std::size_t w = 1; w < words.size(); ++w) {
        if (words[w] == "velco084")
            program = "velco084";
        else if (words[w].starts_with("-"))
            options += " '" + words[w] + "'";
        else
            file = words[w];
    }
    const CommandResult run = RunIn(dir.Path(), program + options + " '" + file + "'");
    std::string stem = file.substr(0, file.rfind('.'));
    for (char& c : stem)
        if (c == '\\') c = '/';
    const std::optional<DatFile> dat = ReadDat(dir.Path() / (stem + ".dat"));
    for (const Block& expected : e.expectations) {
        const std::string kind = FirstWord(expected.info);
        if (kind == "messages") {
            EXPECT_EQ(Trimmed(WithoutBanner(run.out) + run.err), Trimmed(expected.content));
        } else {
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            ASSERT_TRUE(dat.has_value()) << "no .dat written:\n" << run.out << run.err;
            const std::vector<int>& actual = kind == "bytes" ? dat->basic : dat->sys;
            EXPECT_EQ(HexBytes(actual), HexBytes(ParseHexBytes(expected.content))) << kind;
        }
    }
}

// A command's exit status is 0, or the one the "$ echo $?" right after it
// shows.
void CheckConsole(const DocExample& e) {
    ScratchDirectory dir;
    WriteFiles(dir, e.files);
    struct Step {
        std::string command;
        std::string expected;
    };
    std::vector<Step> steps;
    std::istringstream in(e.program.content);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("$ "))
            steps.push_back({line.substr(2), ""});
        else if (!steps.empty())
            steps.back().expected += line + "\n";
    }
    constexpr std::string_view kShowStatus = "echo $?";
    int status = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.command == kShowStatus) {
            EXPECT_TRUE(i > 0 && steps[i - 1].command != kShowStatus) << "'$ echo $?' after no command";
            EXPECT_EQ(Trimmed(step.expected), std::to_string(status) + "\n") << "$ " << steps[i - 1].command;
            continue;
        }
        const CommandResult result = RunIn(dir.Path(), step.command);
        EXPECT_EQ(Trimmed(result.out + result.err), Trimmed(step.expected)) << "$ " << step.command;
        status = result.status;
        const bool statusShown = i + 1 < steps.size() && steps[i + 1].command == kShowStatus;
        if (!statusShown) {
            EXPECT_EQ(status, 0) << "$ " << step.command << "\nends with another status: show it with '$ echo $?'";
        }
    }
}

// Failures name the example by its place in the document.
void PrintTo(const DocExample& e, std::ostream* os) { *os << e.where; }

class DocumentExample : public ::testing::TestWithParam<DocExample> {};

TEST_P(DocumentExample, GivesWhatTheTextSays) {
    const DocExample& e = GetParam();
    SCOPED_TRACE(e.where);
    if (FirstWord(e.program.info) == "console")
        CheckConsole(e);
    else
        CheckProgram(e);
}

INSTANTIATE_TEST_SUITE_P(Docs, DocumentExample, ::testing::ValuesIn(AllExamples()),
                         [](const ::testing::TestParamInfo<DocExample>& info) { return info.param.name; });

TEST(DocumentExamples, AreAllWellFormed) {
    std::string all;
    for (const std::string& p : g_problems) all += p + "\n";
    EXPECT_EQ(all, "");
}

}  // namespace
}  // namespace veltrix::docs
