#include "server.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/hex_digits.h"
#include "core/symbol_list.h"
#include "json_rpc.h"
#include "keyword_help.h"
#include "listing/symbol_sections.h"
#include "symbols/name_checks.h"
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
}  // namespace error_code

struct ProtocolError {
    int code;
    std::string message;
};

// The protocol's kinds of symbols, completion items and diagnostics.
namespace symbol_kind {
constexpr int kFile = 1;
constexpr int kFunction = 12;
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
bool IsBasicSource(const std::filesystem::path& path) { return FoldedPath(path.extension().string()) == ".BAS"; }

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

int CompletionKind(const listing::ProgramSymbol& s) {
    switch (s.sort) {
        case listing::SymbolSort::kLabel: return completion_kind::kReference;
        case listing::SymbolSort::kTable: return completion_kind::kStruct;
        case listing::SymbolSort::kProcedure: return completion_kind::kFunction;
        case listing::SymbolSort::kIdentifier: break;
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

void Server::Send(const Json& message) { WriteMessage(out_, message.dump(-1, ' ', false, Json::error_handler_t::replace)); }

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
    const Json message = Json::parse(body, nullptr, false);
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
    if (!params.is_object() && !params.is_array())
        throw ProtocolError{error_code::kInvalidParams, "Parameter sind kein Objekt"};
    if (method == "initialize") return Initialize(params);
    if (method == "shutdown") {
        shutdown_ = true;
        return nullptr;
    }
    if (method == "textDocument/definition") return Definition(params);
    if (method == "textDocument/references") return References(params);
    if (method == "textDocument/hover") return Hover(params);
    if (method == "textDocument/documentSymbol") return DocumentSymbols(params);
    if (method == "textDocument/completion") return Completion(params);
    throw ProtocolError{error_code::kMethodNotFound, "unbekannte Methode '" + method + "'"};
}

void Server::Notification(const std::string& method, const Json& params) {
    if (method == "textDocument/didOpen") DidOpen(params);
    else if (method == "textDocument/didChange") DidChange(params);
    else if (method == "textDocument/didSave") Recheck();
    else if (method == "textDocument/didClose") DidClose(params);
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
    initialized_ = true;
    return Json{
        {"capabilities",
         {{"positionEncoding", "utf-16"},
          {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
          {"definitionProvider", true},
          {"referencesProvider", true},
          {"hoverProvider", true},
          {"documentSymbolProvider", true},
          {"completionProvider", {{"resolveProvider", false}}}}},
        {"serverInfo", {{"name", "velco-lsp"}, {"version", "0.91"}}}};
}

// Documents ---------------------------------------------------------------------

void Server::DidOpen(const Json& params) {
    const Json& document = Member(params, "textDocument");
    const std::string uri = StringMember(document, "uri");
    const std::string text = StringMember(document, "text");
    const auto path = PathFromUri(uri);
    if (!path) return;  // only files can be compiled
    const std::string absolute = std::filesystem::path(*path).lexically_normal().generic_string();
    documents_[uri] = absolute;
    files_.SetBuffer(absolute, text);
    if (!includers_.contains(absolute)) includers_[absolute] = IncluderOnDisk(absolute);
    Recheck();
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
    Recheck();
}

void Server::DidClose(const Json& params) {
    const std::string uri = StringMember(Member(params, "textDocument"), "uri");
    const auto document = documents_.find(uri);
    if (document == documents_.end()) return;
    files_.CloseBuffer(document->second);
    documents_.erase(document);
    Recheck();
}

std::string Server::IncluderOnDisk(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr int kMaxDepth = 4;
    constexpr int kMaxFiles = 400;
    const std::string name = FoldedPath(fs::path(path).filename().string());
    int looked = 0;
    for (const std::string& folder : workspaceFolders_) {
        std::error_code error;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
            if (!it->is_regular_file(error) || !IsBasicSource(it->path())) continue;
            const std::string candidate = it->path().lexically_normal().generic_string();
            if (candidate == path || ++looked > kMaxFiles) continue;
            std::ifstream in(candidate, std::ios::binary);
            const std::string text = FoldedPath(std::string(std::istreambuf_iterator<char>(in), {}));
            if (text.find("INCLUDE") == std::string::npos || text.find(name) == std::string::npos) continue;
            const Analysis a = Analyze(candidate, files_, settings_);
            if (a.FileIndex(path) > 0) return candidate;
        }
    }
    return "";
}

void Server::Recheck() {
    std::map<std::string, Analysis> analyses;
    auto covered = [&analyses](const std::string& path) {
        for (const auto& [main, a] : analyses)
            if (a.FileIndex(path) >= 0) return true;
        return false;
    };
    for (const auto& [uri, path] : documents_) {
        if (covered(path)) continue;
        const auto includer = includers_.find(path);
        const std::string main = includer != includers_.end() && !includer->second.empty() ? includer->second : path;
        if (!analyses.contains(main)) analyses.emplace(main, Analyze(main, files_, settings_));
    }
    // A program that another one includes is checked through that one.
    for (auto it = analyses.begin(); it != analyses.end();) {
        bool inside = false;
        for (const auto& [main, a] : analyses)
            if (main != it->first && a.FileIndex(it->first) > 0 && it->second.FileIndex(main) < 0) inside = true;
        it = inside ? analyses.erase(it) : std::next(it);
    }
    analyses_ = std::move(analyses);

    std::map<std::string, Json> diagnostics;
    std::map<std::string, std::set<std::string>> seen;
    for (const auto& [main, a] : analyses_) {
        for (const std::string& file : a.files) diagnostics.try_emplace(UriFromPath(file), Json::array());
        for (const Finding& f : a.findings) {
            const std::string uri = UriFromPath(a.files[static_cast<std::size_t>(f.place.file)]);
            Json d{{"range", Range(a, f.place)},
                   {"severity", f.warning ? kSeverityWarning : kSeverityError},
                   {"source", "velco"},
                   {"message", f.message}};
            // The compiler's hints, each at the word it is about.
            if (!f.hints.empty()) {
                Json related = Json::array();
                for (const Hint& h : f.hints)
                    related.push_back({{"location",
                                        {{"uri", UriFromPath(a.files[static_cast<std::size_t>(h.place.file)])},
                                         {"range", Range(a, h.place)}}},
                                       {"message", "Hinweis: " + h.message}});
                d["relatedInformation"] = std::move(related);
            }
            if (seen[uri].insert(d.dump()).second) diagnostics[uri].push_back(std::move(d));
        }
    }
    for (const std::string& uri : published_) diagnostics.try_emplace(uri, Json::array());
    published_.clear();
    for (auto& [uri, list] : diagnostics) {
        if (!list.empty()) published_.insert(uri);
        Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", std::move(list)}});
    }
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
    return Json{{"uri", UriFromPath(a.files[static_cast<std::size_t>(place.file)])}, {"range", Range(a, place)}};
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
    if (t.mention->target == Mention::Target::kIncludeFile)
        return Location(a, Place{t.mention->index, 1, 1, 0});
    for (const Mention& m : a.mentions)
        if (m.definition && m.target == Mention::Target::kSymbol && m.index == t.mention->index)
            return Location(a, m.place);
    const SourcePosition& at = a.symbols()[static_cast<std::size_t>(t.mention->index)].line;
    if (!at.InFile()) return nullptr;
    return Location(a, Place{at.file, at.line, 0, 0});
}

Json Server::References(const Json& params) {
    const Target t = At(params);
    Json list = Json::array();
    if (t.mention == nullptr) return list;
    bool withDeclaration = true;
    if (params.contains("context") && params.at("context").is_object() &&
        params.at("context").contains("includeDeclaration") && params.at("context").at("includeDeclaration").is_boolean())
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
            symbol = {{"name", "INCLUDE " + std::filesystem::path(a->files[static_cast<std::size_t>(m.index)]).filename().string()},
                      {"kind", symbol_kind::kFile}};
        } else {
            if (!m.definition) continue;
            const listing::ProgramSymbol& s = a->symbols()[static_cast<std::size_t>(m.index)];
            int kind = symbol_kind::kKey;
            if (s.sort == listing::SymbolSort::kIdentifier) continue;
            if (s.sort == listing::SymbolSort::kTable) kind = symbol_kind::kArray;
            if (s.sort == listing::SymbolSort::kProcedure) kind = symbol_kind::kFunction;
            symbol = {{"name", s.name}, {"kind", kind}, {"detail", listing::SortName(s)}};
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
