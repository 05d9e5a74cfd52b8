#include "message_codes.h"

#include <algorithm>

namespace velco::lsp {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // "…"

struct Entry {
    std::vector<std::string> pieces;  // the text between its "…"
    std::string code;
    std::string anchor;
    std::size_t literal = 0;  // characters outside "…": the more, the closer the match
};

std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t at = text.find(kEllipsis);
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + kEllipsis.size());
    }
}

// The message is the text with each "…" standing for something not empty;
// what follows the text may only be the statement's " bei ...".
bool Matches(const Entry& e, std::string_view message) {
    if (!message.starts_with(e.pieces.front())) return false;
    std::size_t at = e.pieces.front().size();
    for (std::size_t i = 1; i < e.pieces.size(); ++i) {
        const std::string& piece = e.pieces[i];
        const bool last = i + 1 == e.pieces.size();
        std::size_t found = std::string_view::npos;
        if (last && piece.empty()) {
            found = message.size() > at ? message.size() : std::string_view::npos;
        } else if (last) {
            // The last piece ends the message, or comes before " bei ...".
            for (std::size_t from = at + 1; from <= message.size(); ++from) {
                const std::size_t candidate = message.find(piece, from);
                if (candidate == std::string_view::npos) break;
                const std::string_view rest = message.substr(candidate + piece.size());
                if (rest.empty() || rest.starts_with(" bei ")) found = candidate;
                from = candidate;
            }
        } else {
            found = message.find(piece, at + 1);
        }
        if (found == std::string_view::npos) return false;
        at = found + piece.size();
    }
    const std::string_view rest = message.substr(at);
    return rest.empty() || rest.starts_with(" bei ");
}

void AddTexts(std::vector<Entry>& entries, std::string_view line, const std::string& anchor, bool firstOnly) {
    while (true) {
        const std::size_t open = line.find('`');
        if (open == std::string_view::npos) return;
        const std::size_t close = line.find('`', open + 1);
        if (close == std::string_view::npos) return;
        std::string_view text = line.substr(open + 1, close - open - 1);
        line.remove_prefix(close + 1);
        for (std::string_view prefix : {"Warnung - ", "Hinweis: "})
            if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
        if (text.empty()) continue;
        Entry e;
        e.pieces = Pieces(text);
        for (const std::string& p : e.pieces) e.literal += p.size();
        e.code = Anchor(text);
        e.anchor = anchor;
        entries.push_back(std::move(e));
        if (firstOnly) return;
    }
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list;
        std::string_view text = MessagesDocument();
        std::string anchor;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (line.starts_with("## ") || line.starts_with("### ")) {
                anchor = Anchor(line.substr(line.find(' ') + 1));
                if (line.starts_with("### ")) AddTexts(list, line, anchor, false);
            } else if (line.starts_with("- `")) {
                AddTexts(list, line, anchor, true);
            }
        }
        return list;
    }();
    return entries;
}

}  // namespace

std::string Anchor(std::string_view heading) {
    std::string anchor;
    for (std::size_t i = 0; i < heading.size(); ++i) {
        const auto ch = static_cast<unsigned char>(heading[i]);
        if (ch >= 'A' && ch <= 'Z')
            anchor += static_cast<char>(ch - 'A' + 'a');
        else if (ch == ' ')
            anchor += '-';
        else if (ch >= 0x80 && heading.substr(i).starts_with(kEllipsis))
            i += kEllipsis.size() - 1;  // a punctuation mark
        else if (ch == 0xC3 && i + 1 < heading.size() && static_cast<unsigned char>(heading[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(heading[i + 1]) <= 0x9E) {
            // Latin capitals with their marks (Ä Ö Ü) in lower case, as renderers do.
            anchor += '\xC3';
            anchor += static_cast<char>(heading[i + 1] + 0x20);
            ++i;
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch >= 0x80) {
            anchor += static_cast<char>(ch);  // letters beyond ASCII stay too
        }
    }
    return anchor;
}

std::optional<MessageCode> CodeOfMessage(std::string_view message) {
    const Entry* best = nullptr;
    for (const Entry& e : Entries())
        if ((best == nullptr || e.literal > best->literal) && Matches(e, message)) best = &e;
    if (best == nullptr) return std::nullopt;
    return MessageCode{best->code, std::string(MessagesDocumentUrl()) + "#" + best->anchor};
}

}  // namespace velco::lsp
