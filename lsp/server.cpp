#include "server.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ascii_text.h"
#include "driver/velco.h"
#include "host_path.h"
#include "json_rpc.h"
#include "project_version.h"
#include "keyword_help.h"
#include "message_codes.h"
#include "cp437.h"
#include "text_positions.h"

namespace velco::lsp {
namespace {

using Json = nlohmann::json;

// The error codes of JSON-RPC and of the protocol.
namespace error_code {
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestFailed = -32803;
}  // namespace error_code

struct ProtocolError {
    int code;
    std::string message;
};

// The protocol's kinds of symbols, completion items and diagnostics.
namespace symbol_kind {
constexpr int kFile = 1;
constexpr int kFunction = 12;
constexpr int kVariable = 13;
constexpr int kConstant = 14;
constexpr int kArray = 18;
constexpr int kKey = 20;
}  // namespace symbol_kind
namespace completion_kind {
constexpr int kFunction = 3;
constexpr int kField = 5;
constexpr int kVariable = 6;
constexpr int kKeyword = 14;
constexpr int kReference = 18;
constexpr int kConstant = 21;
constexpr int kStruct = 22;
}  // namespace completion_kind
constexpr int kSeverityError = 1;
constexpr int kSeverityWarning = 2;

// A file's extension, in upper case, as the compiler's sources are named.
bool IsBasicSource(const std::filesystem::path& path) {
    return FoldedPath(host::TextOfPath(path.extension())) == ".BAS";
}

const Json& Member(const Json& object, const char* name) {
    if (!object.is_object() || !object.contains(name))
        throw ProtocolError{error_code::kInvalidParams, std::string("Parameter '") + name + "' fehlt"};
    return object.at(name);
}

std::string StringMember(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (!value.is_string())
        throw ProtocolError{error_code::kInvalidParams, std::string("Parameter '") + name + "' ist kein Text"};
    return value.get<std::string>();
}

std::uint32_t NumberMember(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 0x7FFFFFFF)
        throw ProtocolError{error_code::kInvalidParams, std::string("Parameter '") + name + "' ist keine Position"};
    return static_cast<std::uint32_t>(value.get<long long>());
}

// The protocol's kind of symbol for a name of the program.
int SymbolKind(const listing::ProgramSymbol& s) {
    switch (s.sort) {
        case listing::SymbolSort::kLabel:
            return symbol_kind::kKey;
        case listing::SymbolSort::kTable:
            return symbol_kind::kArray;
        case listing::SymbolSort::kProcedure:
            return symbol_kind::kFunction;
        case listing::SymbolSort::kIdentifier:
            break;
    }
    return s.kind == kind::kConstant ? symbol_kind::kConstant : symbol_kind::kVariable;
}

int CompletionKind(const listing::ProgramSymbol& s) {
    switch (s.sort) {
        case listing::SymbolSort::kLabel:
            return completion_kind::kReference;
        case listing::SymbolSort::kTable:
            return completion_kind::kStruct;
        case listing::SymbolSort::kProcedure:
            return completion_kind::kFunction;
        case listing::SymbolSort::kIdentifier:
            break;
    }
    if (s.kind == kind::kConstant) return completion_kind::kConstant;
    return listing::IsRamVariable(s.kind) ? completion_kind::kVariable : completion_kind::kField;
}

std::string PredefinedText(const PredefinedName& p) {
    if (p.kind == kind::kConstant)
        return "Konstante " + p.name + " = " + std::to_string(p.value) + " = " + DollarHex(p.value, 4);
    return "Systemvariable " + p.name + " (Nummer " + std::to_string(p.value) + ")";
}

}  // namespace

// Messages --------------------------------------------------------------------

void Server::Send(const Json& message) {
    WriteMessage(out_, message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Server::Respond(const Json& id, Json result) {
    Send(Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Server::RespondError(const Json& id, int code, const std::string& message) {
    Send(Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Server::Notify(const std::string& method, Json params) {
    Send(Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void Server::BadFrame(const std::string& problem) {
    RespondError(nullptr, error_code::kParseError, "Nachricht nicht lesbar: " + problem);
}

bool Server::Handle(const std::string& body) {
    texts_.clear();
    const ParsedMessage parsed = ParseMessage(body);
    if (parsed.tooDeep) {
        RespondError(nullptr, error_code::kParseError, "Nachricht zu tief verschachtelt");
        return true;
    }
    const Json& message = parsed.json;
    if (message.is_discarded()) {
        RespondError(nullptr, error_code::kParseError, "Nachricht ist kein JSON");
        return true;
    }
    const bool hasId = message.is_object() && message.contains("id");
    const Json* rawId = hasId ? &message.at("id") : nullptr;
    const bool validId = !hasId || rawId->is_string() || rawId->is_number_integer() || rawId->is_null();
    const Json id = hasId && validId ? *rawId : Json(nullptr);
    if (!message.is_object() || !validId) {
        RespondError(validId ? id : Json(nullptr), error_code::kInvalidRequest, "keine gueltige Anfrage");
        return true;
    }
    if (!message.contains("method")) {
        // A response to a request of ours (the server sends none), or nonsense.
        if (!hasId || (!message.contains("result") && !message.contains("error")))
            RespondError(id, error_code::kInvalidRequest, "keine gueltige Anfrage");
        return true;
    }
    if (!message.at("method").is_string()) {
        if (hasId) RespondError(id, error_code::kInvalidRequest, "Methode ist kein Text");
        return true;
    }
    const std::string method = message.at("method").get<std::string>();
    // Referred to, never copied: copying a value nests as deep as the value
    // does, and a message may nest a hundred thousand levels deep.
    static const Json kNoParams = Json::object();
    const Json& params = message.contains("params") ? message.at("params") : kNoParams;
    if (method == "exit") return false;

    if (!hasId) {
        if (!initialized_) return true;  // notifications before initialize are dropped
        try {
            Notification(method, params);
        } catch (...) {
            // A notification has no answer; a bad one changes nothing.
        }
        return true;
    }
    if (!initialized_ && method != "initialize") {
        RespondError(id, error_code::kServerNotInitialized, "Server noch nicht initialisiert");
        return true;
    }
    if (shutdown_) {
        RespondError(id, error_code::kInvalidRequest, "Server wurde beendet (shutdown)");
        return true;
    }
    try {
        Respond(id, Dispatch(method, params));
    } catch (const ProtocolError& e) {
        RespondError(id, e.code, e.message);
    } catch (const Json::exception& e) {
        RespondError(id, error_code::kInvalidParams, "ungueltige Parameter");
    } catch (const std::exception& e) {
        RespondError(id, error_code::kInternalError, "interner Fehler des Servers");
    }
    return true;
}

Json Server::Dispatch(const std::string& method, const Json& params) {
    // A request without parameters may send them absent, null, {} or [].
    if (method == "shutdown") {
        if (!params.is_null() && !params.empty())
            throw ProtocolError{error_code::kInvalidParams, "shutdown hat keine Parameter"};
        shutdown_ = true;
        return nullptr;
    }
    if (!params.is_object() && !params.is_array())
        throw ProtocolError{error_code::kInvalidParams, "Parameter sind kein Objekt"};
    if (method == "initialize") return Initialize(params);
    if (method == "textDocument/definition") return Definition(params);
    if (method == "textDocument/references") return References(params);
    if (method == "textDocument/hover") return Hover(params);
    if (method == "textDocument/documentSymbol") return DocumentSymbols(params);
    if (method == "textDocument/completion") return Completion(params);
    if (method == "textDocument/codeAction") return CodeActions(params);
    if (method == "textDocument/formatting") return Formatting(params, false);
    if (method == "textDocument/rangeFormatting") return Formatting(params, true);
    if (method == "textDocument/prepareRename") return PrepareRename(params);
    if (method == "textDocument/rename") return Rename(params);
    if (method == "textDocument/signatureHelp") return SignatureHelp(params);
    if (method == "workspace/symbol") return WorkspaceSymbols(params);
    throw ProtocolError{error_code::kMethodNotFound, "unbekannte Methode '" + method + "'"};
}

void Server::Notification(const std::string& method, const Json& params) {
    if (method == "textDocument/didOpen")
        DidOpen(params);
    else if (method == "textDocument/didChange")
        DidChange(params);
    else if (method == "textDocument/didSave")
        DidSave(params);
    else if (method == "textDocument/didClose")
        DidClose(params);
    else if (method == "workspace/didChangeWatchedFiles")
        WatchedFilesChanged();
    // Anything else ("initialized", "$/cancelRequest", settings) needs nothing.
}

// Life cycle --------------------------------------------------------------------

Json Server::Initialize(const Json& params) {
    if (initialized_) throw ProtocolError{error_code::kInvalidRequest, "initialize kam schon"};
    if (!params.is_object()) throw ProtocolError{error_code::kInvalidParams, "Parameter sind kein Objekt"};
    if (params.contains("initializationOptions") && params.at("initializationOptions").is_object()) {
        const Json& options = params.at("initializationOptions");
        if (options.contains("warnings") && options.at("warnings").is_boolean())
            settings_.warnings = options.at("warnings").get<bool>();
        if (options.contains("compiler") && options.at("compiler").is_string())
            settings_.reduced = options.at("compiler").get<std::string>() == "velco084";
    }
    auto addFolder = [this](const Json& uri) {
        if (!uri.is_string()) return;
        if (const auto path = PathFromUri(uri.get<std::string>())) workspaceFolders_.push_back(*path);
    };
    if (params.contains("workspaceFolders") && params.at("workspaceFolders").is_array())
        for (const Json& folder : params.at("workspaceFolders"))
            if (folder.is_object() && folder.contains("uri")) addFolder(folder.at("uri"));
    if (workspaceFolders_.empty() && params.contains("rootUri")) addFolder(params.at("rootUri"));
    // Older clients name the root by its path alone.
    if (workspaceFolders_.empty() && params.contains("rootPath") && params.at("rootPath").is_string() &&
        !params.at("rootPath").get<std::string>().empty())
        workspaceFolders_.push_back(params.at("rootPath").get<std::string>());
    for (std::string& folder : workspaceFolders_) {
        folder = host::GenericTextOfPath(host::PathFromText(folder).lexically_normal());
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    }
    initialized_ = true;
    return Json{{"capabilities",
                 {{"positionEncoding", "utf-16"},
                  {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
                  {"definitionProvider", true},
                  {"referencesProvider", true},
                  {"hoverProvider", true},
                  {"documentSymbolProvider", true},
                  {"completionProvider", {{"resolveProvider", false}}},
                  {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}},
                  {"documentFormattingProvider", true},
                  {"documentRangeFormattingProvider", true},
                  {"renameProvider", {{"prepareProvider", true}}},
                  {"signatureHelpProvider", {{"triggerCharacters", Json::array({"(", ",", " "})}}},
                  {"workspaceSymbolProvider", true}}},
                {"serverInfo", {{"name", "velco-lsp"}, {"version", veltrix::kProjectVersion}}}};
}

// Documents ---------------------------------------------------------------------

std::string Server::PathOfUri(const std::string& uri) const {
    if (const auto path = PathFromUri(uri)) {
        // A path without a drive (file:///tmp/x on Windows) is on the current drive.
        std::error_code error;
        std::filesystem::path full = std::filesystem::absolute(host::PathFromText(*path), error);
        if (error) full = host::PathFromText(*path);
        return host::GenericTextOfPath(full.lexically_normal());
    }
    // A document of no file (untitled:, a scratch buffer) is compiled as if
    // it lay in the workspace's first folder, so that its INCLUDEs are found
    // there; its name cannot be a file's there.
    std::string name;
    for (const char ch : uri) name += (ch == '/' || ch == ':' || ch == '\\') ? '_' : ch;
    const std::string folder = workspaceFolders_.empty() ? std::string("/") : workspaceFolders_.front();
    return host::GenericTextOfPath((host::PathFromText(folder) / host::PathFromText("\x01" + name)).lexically_normal());
}

std::string Server::UriOf(const std::string& path) const {
    const auto it = uris_.find(path);
    if (it != uris_.end()) return it->second;
#if defined(_WIN32)
    // Windows names a file in any case: the editor's own URI all the same.
    for (const auto& [open, uri] : uris_)
        if (FoldedPath(open) == FoldedPath(path)) return uri;
#endif
    return UriFromPath(path);
}

void Server::DidOpen(const Json& params) {
    const Json& document = Member(params, "textDocument");
    const std::string uri = StringMember(document, "uri");
    const std::string text = StringMember(document, "text");
    const std::string path = PathOfUri(uri);
    documents_[uri] = path;
    uris_[path] = uri;
    files_.SetBuffer(path, text);
    files_.FindReading(path);
    Recheck(&path);
}

void Server::DidChange(const Json& params) {
    const std::string uri = StringMember(Member(params, "textDocument"), "uri");
    const auto document = documents_.find(uri);
    if (document == documents_.end()) return;
    const std::string* current = files_.Buffer(document->second);
    std::string text = current ? *current : std::string();
    for (const Json& change : Member(params, "contentChanges")) {
        const std::string replacement = StringMember(change, "text");
        if (!change.contains("range")) {
            text = replacement;
            continue;
        }
        // An edit between two positions of the text as it is now.
        auto offset = [&text](const Json& position) {
            const std::uint32_t line = NumberMember(position, "line");
            const std::uint32_t character = NumberMember(position, "character");
            const std::vector<std::string_view> lines = SplitLines(text);
            if (line >= lines.size()) return text.size();
            const std::string_view l = lines[line];
            return static_cast<std::size_t>(l.data() - text.data()) + ByteOffset(l, character);
        };
        const Json& range = Member(change, "range");
        const std::size_t start = offset(Member(range, "start"));
        const std::size_t end = std::max(start, offset(Member(range, "end")));
        text.replace(start, end - start, replacement);
    }
    files_.SetBuffer(document->second, std::move(text));
    Recheck(&document->second);
}

void Server::DidSave(const Json& params) {
    const std::string uri = StringMember(Member(params, "textDocument"), "uri");
    const auto document = documents_.find(uri);
    if (document == documents_.end()) return;
    readBy_.erase(document->second);  // what the file includes may have changed on disk
    Recheck(&document->second);
}

void Server::DidClose(const Json& params) {
    const std::string uri = StringMember(Member(params, "textDocument"), "uri");
    const auto document = documents_.find(uri);
    if (document == documents_.end()) return;
    const std::string path = document->second;
    files_.CloseBuffer(path);
    documents_.erase(document);
    Recheck(&path);  // its diagnostics cleared under the uri the client knows
    uris_.erase(path);
}

void Server::WatchedFilesChanged() {
    // Files on disk came, went or changed: what includes what is found again.
    readBy_.clear();
    includers_.clear();
    diskAnalyses_.clear();
    Recheck(nullptr);
}

const std::vector<std::string>& Server::FilesReadBy(const std::string& main) {
    auto it = readBy_.find(main);
    if (it == readBy_.end()) it = readBy_.emplace(main, Analyze(main, files_, settings_).files).first;
    return it->second;
}

std::string Server::IncluderOnDisk(const std::string& path) {
    namespace fs = std::filesystem;
    // The file's own folder and those above it up to the workspace folder
    // that holds it (its own folder alone when none does).
    const fs::path file = host::PathFromText(path);
    std::string root;
    for (const std::string& folder : workspaceFolders_)
        if ((path.starts_with(folder + "/") || folder == "/") && folder.size() > root.size()) root = folder;
    std::vector<fs::path> folders{file.parent_path()};
    while (!root.empty() && host::GenericTextOfPath(folders.back()).size() > root.size() &&
           folders.size() < kMaxIncluderFolders)
        folders.push_back(folders.back().parent_path());
    const std::string name = FoldedPath(host::TextOfPath(file.stem()));
    std::size_t looked = 0;
    for (const fs::path& folder : folders) {
        std::error_code error;
        std::vector<std::string> candidates;
        for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::directory_iterator(); it.increment(error)) {
            if (++looked > kMaxIncluderFiles) return "";
            if (!IsBasicSource(it->path()) || !it->is_regular_file(error)) continue;
            candidates.push_back(host::GenericTextOfPath(it->path().lexically_normal()));
        }
        std::sort(candidates.begin(), candidates.end());
        for (const std::string& candidate : candidates) {
            if (candidate == path) continue;
            if (!readBy_.contains(candidate)) {
                // Only a program whose text names INCLUDE and the file is compiled to see what it reads.
                std::ifstream in(host::PathFromText(candidate), std::ios::binary);
                std::string head(kMaxIncluderBytes, '\0');
                in.read(head.data(), static_cast<std::streamsize>(head.size()));
                head.resize(static_cast<std::size_t>(in.gcount()));
                head = FoldedPath(head);
                if (head.find("INCLUDE") == std::string::npos || head.find(name) == std::string::npos) continue;
            }
            const std::vector<std::string>& read = FilesReadBy(candidate);
            if (std::find(read.begin() + (read.empty() ? 0 : 1), read.end(), path) != read.end()) return candidate;
        }
    }
    return "";
}

std::string Server::ProjectMainOf(const std::string& path) {
    namespace fs = std::filesystem;
    // The nearest .velco at or above the file's folder that names a main file.
    std::error_code error;
    for (fs::path folder = host::PathFromText(path).parent_path();; folder = folder.parent_path()) {
        const fs::path project = folder / ".velco";
        if (fs::is_regular_file(project, error)) {
            std::ifstream in(project, std::ios::binary);
            std::string text(kMaxIncluderBytes, '\0');
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<std::size_t>(in.gcount()));
            const auto named = MainFileOfProject(text);
            if (!named) return "";
            files_.SetBaseFolder(host::GenericTextOfPath(folder));
            std::string main = files_.AbsolutePath(cp437::FromUtf8(*named));
            files_.SetBaseFolder("");
            return main;
        }
        if (folder == folder.parent_path() || folder.empty()) return "";
    }
}

std::string Server::MainOf(const std::string& path) {
    auto it = includers_.find(path);
    if (it == includers_.end()) {
        // The project's main file where it reads the file, else a program found around it.
        std::string main = ProjectMainOf(path);
        if (!main.empty() && main != path) {
            const std::vector<std::string>& read = FilesReadBy(main);
            if (std::find(read.begin(), read.end(), path) == read.end()) main.clear();
        }
        if (main.empty() || main == path) main = IncluderOnDisk(path);
        it = includers_.emplace(path, main).first;
    }
    return it->second.empty() ? path : it->second;
}

void Server::Recheck(const std::string* changed) {
    // The files whose diagnostics may change: those of every program
    // compiled again, before and after.
    std::set<std::string> affected;
    auto covers = [](const Analysis& a, const std::string& path) { return a.FileIndex(path) >= 0; };
    for (auto it = analyses_.begin(); it != analyses_.end();) {
        if (changed == nullptr || covers(it->second, *changed)) {
            affected.insert(it->second.files.begin(), it->second.files.end());
            it = analyses_.erase(it);
        } else {
            ++it;
        }
    }
    // Every open document is checked through a program that reads it.
    std::set<std::string> fresh;
    for (const auto& [uri, path] : documents_) {
        bool covered = false;
        for (const auto& [main, a] : analyses_) covered = covered || covers(a, path);
        if (covered) continue;
        const std::string main = MainOf(path);
        if (analyses_.contains(main)) continue;
        const auto made = analyses_.emplace(main, Analyze(main, files_, settings_)).first;
        readBy_[main] = made->second.files;
        fresh.insert(main);
    }
    // A program that another one includes is checked through that one.
    for (auto it = analyses_.begin(); it != analyses_.end();) {
        bool inside = false;
        for (const auto& [main, a] : analyses_)
            if (main != it->first && a.FileIndex(it->first) > 0 && it->second.FileIndex(main) < 0) inside = true;
        if (inside) affected.insert(it->second.files.begin(), it->second.files.end());
        it = inside ? analyses_.erase(it) : std::next(it);
    }
    // A program that reads no open document any more is dropped.
    for (auto it = analyses_.begin(); it != analyses_.end();) {
        bool open = false;
        for (const auto& [uri, path] : documents_) open = open || covers(it->second, path);
        if (!open) affected.insert(it->second.files.begin(), it->second.files.end());
        it = open ? std::next(it) : analyses_.erase(it);
    }
    for (const std::string& main : fresh)
        if (const auto it = analyses_.find(main); it != analyses_.end())
            affected.insert(it->second.files.begin(), it->second.files.end());
    Publish(affected);
}

void Server::Publish(const std::set<std::string>& paths) {
    std::map<std::string, Json> diagnostics;
    std::map<std::string, std::set<std::string>> seen;
    for (const std::string& path : paths) diagnostics.try_emplace(path, Json::array());
    for (const auto& [main, a] : analyses_) {
        for (const Finding& f : a.findings) {
            const std::string& path = a.files[static_cast<std::size_t>(f.place.file)];
            if (!paths.contains(path)) continue;
            Json d = Diagnostic(a, f);
            if (seen[path].insert(d.dump()).second) diagnostics[path].push_back(std::move(d));
        }
    }
    for (auto& [path, list] : diagnostics) {
        const std::string uri = UriOf(path);
        const bool shown = published_.contains(uri);
        bool read = false;
        for (const auto& [main, a] : analyses_) read = read || a.FileIndex(path) >= 0;
        if (list.empty() && !shown && !read) continue;  // nothing shown, nothing to clear
        if (list.empty())
            published_.erase(uri);
        else
            published_.insert(uri);
        Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", std::move(list)}});
    }
}

Json Server::Diagnostic(const Analysis& a, const Finding& f) {
    Json d{{"range", Range(a, f.place)},
           {"severity", f.warning ? kSeverityWarning : kSeverityError},
           {"source", "velco"},
           {"message", f.message}};
    if (const auto code = CodeOfMessage(f.message)) {
        d["code"] = code->code;
        d["codeDescription"] = {{"href", code->href}};
    }
    if (!f.hints.empty()) {
        Json related = Json::array();
        for (const Hint& h : f.hints)
            related.push_back({{"location", Location(a, h.place)}, {"message", "Hinweis: " + h.message}});
        d["relatedInformation"] = std::move(related);
    }
    return d;
}

// Code actions ------------------------------------------------------------------

namespace {

bool Overlaps(const Json& a, const Json& b) {
    auto before = [](const Json& x, const Json& y) {  // position x before position y
        return x["line"].get<long long>() < y["line"].get<long long>() ||
            (x["line"] == y["line"] && x["character"].get<long long>() < y["character"].get<long long>());
    };
    return !before(a["end"], b["start"]) && !before(b["end"], a["start"]);
}

}  // namespace

Json Server::CodeActions(const Json& params) {
    const std::string& path = DocumentPath(params);
    const Json& wanted = Member(params, "range");
    Json actions = Json::array();
    int file = -1;
    const Analysis* a = AnalysisOf(path, file);
    if (a == nullptr) return actions;
    const std::string uri = UriOf(path);
    for (const Finding& f : a->findings) {
        if (f.place.file != file || f.place.column == 0) continue;
        const Json diagnostic = Diagnostic(*a, f);
        if (!Overlaps(diagnostic["range"], wanted)) continue;
        // The fix the message offers replaces its token; one a hint offers, the hint's token.
        std::vector<std::pair<Place, std::string>> fixes;
        for (const std::string& name : f.replacements) fixes.emplace_back(f.place, name);
        for (const Hint& h : f.hints)
            if (h.place.file == file && h.place.column > 0)
                for (const std::string& name : h.replacements) fixes.emplace_back(h.place, name);
        for (const auto& [place, name] : fixes) {
            Json edit{{"range", Range(*a, place)}, {"newText", name}};
            actions.push_back({{"title", "Ersetzen durch " + name},
                               {"kind", "quickfix"},
                               {"diagnostics", Json::array({diagnostic})},
                               {"isPreferred", fixes.size() == 1},
                               {"edit", {{"changes", {{uri, Json::array({std::move(edit)})}}}}}});
        }
    }
    return actions;
}

// Places ------------------------------------------------------------------------

const std::vector<std::string_view>& Server::Lines(const std::string& path) {
    auto it = texts_.find(path);
    if (it == texts_.end()) {
        it = texts_.emplace(path, std::make_pair(files_.EditorText(path), std::vector<std::string_view>{})).first;
        it->second.second = SplitLines(it->second.first);
    }
    return it->second.second;
}

Json Server::Range(const Analysis& a, const Place& place) {
    const std::vector<std::string_view>& lines = Lines(a.files[static_cast<std::size_t>(place.file)]);
    const std::uint32_t line = place.line > 0 ? place.line - 1 : 0;
    const std::string_view text = line < lines.size() ? lines[line] : std::string_view{};
    std::uint32_t start = 0;
    std::uint32_t end = Utf16Units(text, CharactersBefore(text, 0xFFFFFFFF));
    if (place.column > 0) {
        start = Utf16Units(text, place.column - 1);
        end = Utf16Units(text, place.column - 1 + std::max<std::uint32_t>(place.length, 1));
    }
    return Json{{"start", {{"line", line}, {"character", start}}}, {"end", {{"line", line}, {"character", end}}}};
}

Json Server::Location(const Analysis& a, const Place& place) {
    return Json{{"uri", UriOf(a.files[static_cast<std::size_t>(place.file)])}, {"range", Range(a, place)}};
}

const std::string& Server::DocumentPath(const Json& params) const {
    const std::string uri = StringMember(Member(params, "textDocument"), "uri");
    const auto document = documents_.find(uri);
    if (document == documents_.end())
        throw ProtocolError{error_code::kInvalidParams, "Dokument '" + uri + "' ist nicht geoeffnet"};
    return document->second;
}

const Analysis* Server::AnalysisOf(const std::string& path, int& file) const {
    if (const auto own = analyses_.find(path); own != analyses_.end()) {
        file = 0;
        return &own->second;
    }
    for (const auto& [main, a] : analyses_)
        if ((file = a.FileIndex(path)) >= 0) return &a;
    return nullptr;
}

Server::Target Server::At(const Json& params) {
    Target t;
    const std::string& path = DocumentPath(params);
    const Json& position = Member(params, "position");
    const std::uint32_t line = NumberMember(position, "line");
    const std::uint32_t character = NumberMember(position, "character");
    t.analysis = AnalysisOf(path, t.file);
    if (t.analysis == nullptr) return t;
    const std::vector<std::string_view>& lines = Lines(path);
    if (line >= lines.size()) return t;
    const std::uint32_t column = CharactersBefore(lines[line], character) + 1;
    auto covers = [column](std::uint32_t start, std::uint32_t length) {
        return column >= start && column <= start + length;  // the place just after a word still names it
    };
    for (const Mention& m : t.analysis->mentions)
        if (m.place.file == t.file && m.place.line == line + 1 && covers(m.place.column, m.place.length)) {
            t.mention = &m;
            break;
        }
    if (const NotedLine* noted = t.analysis->Line(t.file, line + 1))
        for (const NotedToken& token : noted->tokens)
            if (!token.text.empty() && covers(token.column, static_cast<std::uint32_t>(token.text.size()))) {
                t.token = &token;
                break;
            }
    return t;
}

// Answers -----------------------------------------------------------------------

Json Server::Definition(const Json& params) {
    const Target t = At(params);
    if (t.mention == nullptr) return nullptr;
    const Analysis& a = *t.analysis;
    if (t.mention->target == Mention::Target::kIncludeFile) return Location(a, Place{t.mention->index, 1, 1, 0});
    for (const Mention& m : a.mentions)
        if (m.definition && m.target == Mention::Target::kSymbol && m.index == t.mention->index)
            return Location(a, m.place);
    const SourcePosition& at = a.symbols()[static_cast<std::size_t>(t.mention->index)].where;
    if (!at.InFile()) return nullptr;
    return Location(a, Place{at.file, at.line, 0, 0});
}

Json Server::References(const Json& params) {
    const Target t = At(params);
    Json list = Json::array();
    if (t.mention == nullptr) return list;
    bool withDeclaration = true;
    if (params.contains("context") && params.at("context").is_object() &&
        params.at("context").contains("includeDeclaration") &&
        params.at("context").at("includeDeclaration").is_boolean())
        withDeclaration = params.at("context").at("includeDeclaration").get<bool>();
    for (const Mention& m : t.analysis->mentions)
        if (m.target == t.mention->target && m.index == t.mention->index && (withDeclaration || !m.definition))
            list.push_back(Location(*t.analysis, m.place));
    return list;
}

Json Server::Hover(const Json& params) {
    const Target t = At(params);
    if (t.analysis == nullptr) return nullptr;
    const Analysis& a = *t.analysis;
    std::string text;
    Place place;
    if (t.mention != nullptr) {
        place = t.mention->place;
        if (t.mention->target == Mention::Target::kIncludeFile) {
            text = "INCLUDE-Datei " + a.files[static_cast<std::size_t>(t.mention->index)];
        } else {
            const listing::ProgramSymbol& s = a.symbols()[static_cast<std::size_t>(t.mention->index)];
            text = std::string(listing::SortName(s)) + " " + s.name;
            const std::string detail = listing::SymbolDetail(s, *a.names);
            if (!detail.empty()) text += ": " + detail;
        }
    } else if (t.token != nullptr) {
        place = Place{t.file, 0, t.token->column, static_cast<std::uint32_t>(t.token->text.size())};
        for (const PredefinedName& p : a.predefined)
            if (p.name == t.token->text) {
                text = PredefinedText(p);
                break;
            }
        if (text.empty()) text = std::string(KeywordLine(t.token->text));
        if (text.empty()) return nullptr;
        const Json& position = Member(params, "position");
        place.line = NumberMember(position, "line") + 1;
    } else {
        return nullptr;
    }
    return Json{{"contents", {{"kind", "plaintext"}, {"value", text}}}, {"range", Range(a, place)}};
}

Json Server::DocumentSymbols(const Json& params) {
    const std::string& path = DocumentPath(params);
    Json list = Json::array();
    int file = -1;
    const Analysis* a = AnalysisOf(path, file);
    if (a == nullptr) return list;
    for (const Mention& m : a->mentions) {
        if (m.place.file != file) continue;
        Json symbol;
        Place whole{m.place.file, m.place.line, 0, 0};
        if (m.target == Mention::Target::kIncludeFile) {
            symbol = {
                {"name",
                 "INCLUDE " +
                     host::TextOfPath(host::PathFromText(a->files[static_cast<std::size_t>(m.index)]).filename())},
                {"kind", symbol_kind::kFile}};
        } else {
            if (!m.definition) continue;
            const listing::ProgramSymbol& s = a->symbols()[static_cast<std::size_t>(m.index)];
            if (s.sort == listing::SymbolSort::kIdentifier) continue;
            symbol = {{"name", s.name}, {"kind", SymbolKind(s)}, {"detail", listing::SortName(s)}};
        }
        symbol["range"] = Range(*a, whole);
        symbol["selectionRange"] = Range(*a, m.place);
        list.push_back(std::move(symbol));
    }
    return list;
}

Json Server::Completion(const Json& params) {
    const std::string& path = DocumentPath(params);
    Json items = Json::array();
    std::set<std::string> named;
    auto add = [&](const std::string& label, int kind, const std::string& detail) {
        if (named.insert(label).second) items.push_back({{"label", label}, {"kind", kind}, {"detail", detail}});
    };
    int file = -1;
    if (const Analysis* a = AnalysisOf(path, file)) {
        for (const listing::ProgramSymbol& s : a->symbols()) {
            std::string detail(listing::SortName(s));
            const std::string value = listing::SymbolDetail(s, *a->names);
            if (!value.empty()) detail += ": " + value;
            add(s.name, CompletionKind(s), detail);
        }
        for (const PredefinedName& p : a->predefined)
            add(p.name, p.kind == kind::kConstant ? completion_kind::kConstant : completion_kind::kVariable,
                PredefinedText(p));
    }
    for (const KeywordHelp& k : Keywords()) add(std::string(k.word), completion_kind::kKeyword, std::string(k.line));
    for (std::string_view word : ReservedWords()) add(std::string(word), completion_kind::kKeyword, "");
    return Json{{"isIncomplete", false}, {"items", std::move(items)}};
}

// Formatting --------------------------------------------------------------------

Json Server::Formatting(const Json& params, bool ranged) {
    const std::string& path = DocumentPath(params);
    const std::string* buffer = files_.Buffer(path);
    Json edits = Json::array();
    if (buffer == nullptr) return edits;
    ReformatRange range;
    if (ranged) {
        const Json& r = Member(params, "range");
        range.firstLine = NumberMember(Member(r, "start"), "line");
        range.lastLine = NumberMember(Member(r, "end"), "line");
        // A range that ends at the start of a line leaves that line out.
        if (range.lastLine > range.firstLine && NumberMember(Member(r, "end"), "character") == 0) --range.lastLine;
    }
    const std::string formatted = Reformat(*buffer, range);
    if (formatted == *buffer) return edits;
    // Line by line: the line ends stay, so both texts have the same lines.
    const std::vector<std::string_view> before = SplitLines(*buffer);
    const std::vector<std::string_view> after = SplitLines(formatted);
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] == after[i]) continue;
        const std::uint32_t end = Utf16Units(before[i], CharactersBefore(before[i], 0xFFFFFFFF));
        edits.push_back(
            {{"range", {{"start", {{"line", i}, {"character", 0}}}, {"end", {{"line", i}, {"character", end}}}}},
             {"newText", std::string(after[i])}});
    }
    return edits;
}

// Rename ------------------------------------------------------------------------

namespace {

bool IsKeywordText(const std::string& name) { return IsReservedWord(name) || !KeywordLine(name).empty(); }

}  // namespace

// Why the name of the symbol cannot become the new one; empty when it can.
std::string Server::RenameProblem(const Analysis& a, int symbol, const std::string& newName) const {
    const listing::ProgramSymbol& s = a.symbols()[static_cast<std::size_t>(symbol)];
    const std::string upper = ascii::Uppered(newName);
    const bool label = s.sort != listing::SymbolSort::kIdentifier;
    if (!HasNameForm(upper, label))
        return "'" + newName + "' ist kein gueltiger Name fuer " + (label ? "ein Label" : "einen Bezeichner");
    if (IsKeywordText(upper)) return "'" + newName + "' ist ein reserviertes Wort";
    for (const PredefinedName& p : a.predefined)
        if (p.name == upper) return "'" + newName + "' ist ein vordefinierter Name";
    for (const listing::ProgramSymbol& other : a.symbols())
        if (other.name == upper && &other != &s) return "'" + newName + "' gibt es im Programm schon";
    return "";
}

Server::Target Server::RenameTarget(const Json& params) {
    Target t = At(params);
    if (t.mention != nullptr && t.mention->target == Mention::Target::kSymbol) return t;
    t.mention = nullptr;
    if (t.token != nullptr && t.analysis != nullptr) {
        for (const PredefinedName& p : t.analysis->predefined)
            if (p.name == t.token->text)
                throw ProtocolError{error_code::kRequestFailed,
                                    "'" + p.name + "' ist vordefiniert und kann nicht umbenannt werden"};
        if (IsKeywordText(t.token->text))
            throw ProtocolError{error_code::kRequestFailed,
                                "'" + t.token->text + "' ist ein reserviertes Wort und kann nicht umbenannt werden"};
    }
    return t;
}

Json Server::PrepareRename(const Json& params) {
    const Target t = RenameTarget(params);
    if (t.mention == nullptr) return nullptr;
    const Analysis& a = *t.analysis;
    return Json{{"range", Range(a, t.mention->place)},
                {"placeholder", a.symbols()[static_cast<std::size_t>(t.mention->index)].name}};
}

Json Server::Rename(const Json& params) {
    const std::string newName = StringMember(params, "newName");
    const Target t = RenameTarget(params);
    if (t.mention == nullptr) throw ProtocolError{error_code::kRequestFailed, "hier steht kein Name des Programms"};
    const Analysis& a = *t.analysis;
    if (const std::string problem = RenameProblem(a, t.mention->index, newName); !problem.empty())
        throw ProtocolError{error_code::kRequestFailed, problem};
    // Every place the compiler resolved to the name, in every file of the program.
    Json changes = Json::object();
    std::set<std::string> done;
    for (const Mention& m : a.mentions) {
        if (m.target != Mention::Target::kSymbol || m.index != t.mention->index || m.place.column == 0) continue;
        const std::string uri = UriOf(a.files[static_cast<std::size_t>(m.place.file)]);
        Json range = Range(a, m.place);
        if (!done.insert(uri + range.dump()).second) continue;
        if (!changes.contains(uri)) changes[uri] = Json::array();
        changes[uri].push_back({{"range", std::move(range)}, {"newText", newName}});
    }
    return Json{{"changes", std::move(changes)}};
}

// Signature help ----------------------------------------------------------------

Json Server::SignatureHelp(const Json& params) {
    const std::string& path = DocumentPath(params);
    const Json& position = Member(params, "position");
    const std::uint32_t line = NumberMember(position, "line");
    int file = -1;
    const Analysis* a = AnalysisOf(path, file);
    if (a == nullptr) return nullptr;
    const std::vector<std::string_view>& lines = Lines(path);
    if (line >= lines.size()) return nullptr;
    const std::uint32_t column = CharactersBefore(lines[line], NumberMember(position, "character")) + 1;
    const NotedLine* noted = a->Line(file, line + 1);
    if (noted == nullptr) return nullptr;
    // The procedure whose arguments the cursor stands in: walking back from
    // the cursor over closed parentheses, counting the commas on the way.
    auto procedureAt = [&](const NotedToken& token) -> const listing::ProgramSymbol* {
        for (const Mention& m : a->mentions)
            if (m.target == Mention::Target::kSymbol && m.place.file == file && m.place.line == line + 1 &&
                m.place.column == token.column) {
                const listing::ProgramSymbol& s = a->symbols()[static_cast<std::size_t>(m.index)];
                return s.sort == listing::SymbolSort::kProcedure ? &s : nullptr;
            }
        return nullptr;
    };
    int depth = 0;
    int commas = 0;
    const listing::ProgramSymbol* callee = nullptr;
    std::size_t k = 0;
    while (k < noted->tokens.size() && noted->tokens[k].column < column) ++k;
    while (k-- > 0) {
        const NotedToken& token = noted->tokens[k];
        if (token.text.empty()) break;  // the statement's start
        if (token.text == ")")
            ++depth;
        else if (token.text == "(" && depth > 0)
            --depth;
        else if (token.text == "(") {
            if (k > 0) callee = procedureAt(noted->tokens[k - 1]);
            if (callee == nullptr) commas = 0;
            if (callee != nullptr) break;
        } else if (token.text == "," && depth == 0)
            ++commas;
        else if (depth == 0 && (callee = procedureAt(token)) != nullptr)
            break;
    }
    if (callee == nullptr || callee->procedure == nullptr) return nullptr;
    std::string label = callee->name + "(";
    Json parameters = Json::array();
    for (std::size_t i = 0; i < callee->procedure->parameters.size(); ++i) {
        if (i > 0) label += ", ";
        const std::size_t start = label.size();
        label += callee->procedure->parameters[i];
        parameters.push_back({{"label", Json::array({start, label.size()})}});
    }
    label += ")";
    return Json{{"signatures", Json::array({{{"label", label}, {"parameters", std::move(parameters)}}})},
                {"activeSignature", 0},
                {"activeParameter", commas}};
}

// Workspace symbols -------------------------------------------------------------

const Analysis& Server::DiskAnalysis(const std::string& main) {
    auto it = diskAnalyses_.find(main);
    if (it == diskAnalyses_.end()) it = diskAnalyses_.emplace(main, Analyze(main, files_, settings_)).first;
    return it->second;
}

Json Server::WorkspaceSymbols(const Json& params) {
    namespace fs = std::filesystem;
    const std::string query = ascii::Uppered(StringMember(params, "query"));
    // The open programs, and the programs in the workspace folders and the
    // folders right below them.
    std::vector<const Analysis*> programs;
    for (const auto& [main, a] : analyses_) programs.push_back(&a);
    std::size_t looked = 0;
    for (const std::string& folder : workspaceFolders_) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (++looked > kMaxIncluderFiles) break;
            if (it.depth() >= 1) it.disable_recursion_pending();
            if (!IsBasicSource(it->path()) || !it->is_regular_file(error)) continue;
            const std::string path = host::GenericTextOfPath(it->path().lexically_normal());
            bool read = false;
            for (const Analysis* a : programs) read = read || a->FileIndex(path) >= 0;
            if (!read) programs.push_back(&DiskAnalysis(path));
        }
    }
    Json list = Json::array();
    std::set<std::string> seen;
    for (const Analysis* a : programs) {
        for (const Mention& m : a->mentions) {
            if (!m.definition || m.target != Mention::Target::kSymbol) continue;
            const listing::ProgramSymbol& s = a->symbols()[static_cast<std::size_t>(m.index)];
            if (!query.empty() && s.name.find(query) == std::string::npos) continue;
            const std::string& file = a->files[static_cast<std::size_t>(m.place.file)];
            if (!seen.insert(s.name + "\n" + file + "\n" + std::to_string(m.place.line)).second) continue;
            list.push_back({{"name", s.name},
                            {"kind", SymbolKind(s)},
                            {"location", Location(*a, m.place)},
                            {"containerName", host::TextOfPath(host::PathFromText(file).filename())}});
        }
    }
    return list;
}

int RunServer(std::istream& in, std::ostream& out, ServerOptions options) {
    Server server(out, options);
    MessageReader reader(in);
    for (;;) {
        const Frame frame = reader.Next();
        if (frame.status == Frame::Status::kEnd) return 0;
        if (frame.status == Frame::Status::kBadFrame) {
            server.BadFrame(frame.problem);
            continue;
        }
        if (!server.Handle(frame.body)) return server.ExitStatus();
    }
}

}  // namespace velco::lsp
