// The language server: reads protocol messages, keeps the editor's open
// documents, compiles the programs they belong to in memory and answers.
#pragma once

#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "analysis.h"
#include "workspace_files.h"

namespace velco::lsp {

struct ServerOptions {
    bool diskReads = true;  // false: only the open documents exist
};

class Server {
public:
    explicit Server(std::ostream& out, ServerOptions options = {}) : out_(out), files_(options.diskReads) {}

    // Handles one message's text; false once the server is to stop (exit).
    bool Handle(const std::string& body);
    // Reports an unusable header block as a parse error.
    void BadFrame(const std::string& problem);
    // 0 when shutdown came before exit (or before the input ended), else 1.
    int ExitStatus() const { return shutdown_ ? 0 : 1; }

private:
    using Json = nlohmann::json;

    void Send(const Json& message);
    void Respond(const Json& id, Json result);
    void RespondError(const Json& id, int code, const std::string& message);
    void Notify(const std::string& method, Json params);

    Json Dispatch(const std::string& method, const Json& params);  // a request's result
    void Notification(const std::string& method, const Json& params);

    Json Initialize(const Json& params);
    void DidOpen(const Json& params);
    void DidChange(const Json& params);
    void DidClose(const Json& params);
    void DidSave(const Json& params);
    void WatchedFilesChanged();
    Json Definition(const Json& params);
    Json References(const Json& params);
    Json Hover(const Json& params);
    Json DocumentSymbols(const Json& params);
    Json Completion(const Json& params);
    Json CodeActions(const Json& params);
    Json Formatting(const Json& params, bool ranged);
    Json PrepareRename(const Json& params);
    Json Rename(const Json& params);
    std::string RenameProblem(const Analysis& a, int symbol, const std::string& newName) const;
    Json SignatureHelp(const Json& params);
    Json WorkspaceSymbols(const Json& params);
    // A program on disk compiled for workspace/symbol, kept until files change.
    const Analysis& DiskAnalysis(const std::string& main);

    // Compiles again every program that reads the changed file (all when
    // null) and every open document's program not compiled yet, and
    // publishes the diagnostics of the files whose diagnostics may change.
    void Recheck(const std::string* changed);
    void Publish(const std::set<std::string>& paths);
    Json Diagnostic(const Analysis& a, const Finding& f);
    // The host path a document's URI stands for (a made-up one in the
    // workspace for a document of no file), and the URI the client spells
    // a path with.
    std::string PathOfUri(const std::string& uri) const;
    std::string UriOf(const std::string& path) const;
    // The program a file is compiled through: the one on disk found to
    // include it, else the file itself; kept until files change on disk.
    std::string MainOf(const std::string& path);
    // The main file the nearest .velco at or above the file names, or empty.
    std::string ProjectMainOf(const std::string& path);
    // The files the program on disk reads, compiled once and kept.
    const std::vector<std::string>& FilesReadBy(const std::string& main);
    // The open document of the parameters' textDocument.uri; throws a
    // protocol error for one that is not open.
    const std::string& DocumentPath(const Json& params) const;
    // The analysis that read the file, its index there; null when none did.
    const Analysis* AnalysisOf(const std::string& path, int& file) const;
    // A root found in the workspace folders that includes the file, or empty.
    std::string IncluderOnDisk(const std::string& path);

    struct Target {
        const Analysis* analysis = nullptr;
        int file = -1;
        const Mention* mention = nullptr;
        const NotedToken* token = nullptr;
    };
    Target At(const Json& params);
    // The name of the program at the position (a target without a mention
    // where none is); throws where the word there cannot be renamed.
    Target RenameTarget(const Json& params);

    Json Range(const Analysis& a, const Place& place);
    Json Location(const Analysis& a, const Place& place);
    const std::vector<std::string_view>& Lines(const std::string& path);

    std::ostream& out_;
    bool initialized_ = false;
    bool shutdown_ = false;
    AnalysisSettings settings_;
    std::vector<std::string> workspaceFolders_;

    WorkspaceFiles files_;
    std::map<std::string, std::string> documents_;            // uri -> path of the open documents
    std::map<std::string, Analysis> analyses_;                // by the path of the main file
    std::map<std::string, std::string> includers_;            // path -> a main file on disk that includes it, or ""
    std::map<std::string, std::vector<std::string>> readBy_;  // a program -> the files it reads
    std::map<std::string, Analysis> diskAnalyses_;            // programs of the workspace not open, by main file
    std::map<std::string, std::string> uris_;                 // path -> the uri the client opened it by
    // The search for a program that includes a file looks at so many
    // folders and names, and at the beginning of each candidate's text.
    static constexpr std::size_t kMaxIncluderFolders = 8;
    static constexpr std::size_t kMaxIncluderFiles = 2000;
    static constexpr std::size_t kMaxIncluderBytes = 1 << 20;
    std::set<std::string> published_;  // uris with diagnostics shown
    // The text of files as the editor shows it, and its lines, while one answer is made.
    std::map<std::string, std::pair<std::string, std::vector<std::string_view>>> texts_;
};

// Serves the protocol on the streams until exit or the end of the input;
// returns the exit status.
int RunServer(std::istream& in, std::ostream& out, ServerOptions options = {});

}  // namespace velco::lsp
