#include "text_positions.h"

#include "driver/velco.h"

namespace velco::lsp {
namespace {

#if defined(_WIN32)
// "C:" followed by a separator or nothing.
bool IsDrivePath(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
        (path.size() == 2 || path[2] == '/' || path[2] == '\\');
}
#endif

// The length in bytes of the UTF-8 character at `at`, and whether it lies
// beyond the basic plane (two UTF-16 units); 1 for a stray byte.
struct Character {
    std::size_t bytes = 1;
    bool astral = false;
};

Character CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC2 && lead < 0xE0)
        length = 2;
    if (length == 1 || at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return {};
    return {length, length == 4};
}

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::uint32_t Utf16Units(std::string_view line, std::uint32_t characters) {
    std::uint32_t units = 0;
    std::size_t at = 0;
    for (std::uint32_t n = 0; n < characters; ++n) {
        if (at >= line.size()) {
            units += characters - n;  // past the end: one unit a character
            break;
        }
        const Character ch = CharacterAt(line, at);
        units += ch.astral ? 2 : 1;
        at += ch.bytes;
    }
    return units;
}

namespace {

// How far a line reaches up to a UTF-16 offset: the characters and the
// bytes before it (the line's end where the offset lies beyond).
struct Reach {
    std::uint32_t characters = 0;
    std::size_t bytes = 0;
};

Reach ReachOf(std::string_view line, std::uint32_t offset) {
    Reach r;
    std::uint32_t units = 0;
    while (r.bytes < line.size() && units < offset) {
        const Character ch = CharacterAt(line, r.bytes);
        units += ch.astral ? 2 : 1;
        r.bytes += ch.bytes;
        ++r.characters;
    }
    return r;
}

}  // namespace

std::uint32_t CharactersBefore(std::string_view line, std::uint32_t offset) { return ReachOf(line, offset).characters; }

std::size_t ByteOffset(std::string_view line, std::uint32_t offset) { return ReachOf(line, offset).bytes; }

std::optional<std::string> PathFromUri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size()) return std::nullopt;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if ((uri[i] | 0x20) != kScheme[i]) return std::nullopt;  // the scheme in any case
    uri.remove_prefix(kScheme.size());
    const std::size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = uri.substr(0, slash);
#if defined(_WIN32)
    // file://server/share/... is the share \\server\share.
    std::string path = host.empty() || host == "localhost" ? "" : "//" + std::string(host);
#else
    if (!host.empty() && host != "localhost") return std::nullopt;
    std::string path;
#endif
    uri.remove_prefix(slash);
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '?' || uri[i] == '#') break;
        if (uri[i] == '%' && i + 2 < uri.size() && HexValue(uri[i + 1]) >= 0 && HexValue(uri[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2]));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    if (path.find('\0') != std::string::npos) return std::nullopt;
#if defined(_WIN32)
    // file:///C:/... and file:///c%3A/... are the drive's path C:/...
    if (path.starts_with('/') && IsDrivePath(std::string_view(path).substr(1))) path.erase(0, 1);
#endif
    return path;
}

std::string UriFromPath(std::string_view path) {
    std::string uri = "file://";
#if defined(_WIN32)
    // C:\x as file:///C:/x; a share \\server\x as file://server/x.
    std::string slashed(path);
    for (char& ch : slashed)
        if (ch == '\\') ch = '/';
    path = slashed;
    if (path.starts_with("//")) {
        path.remove_prefix(2);
    } else if (IsDrivePath(path)) {
        uri += '/';
        uri += path.substr(0, 2);
        path.remove_prefix(2);
    }
#endif
    for (char ch : path) {
        const auto b = static_cast<unsigned char>(ch);
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '/' ||
            b == '-' || b == '_' || b == '.' || b == '~';
        if (plain) {
            uri += ch;
        } else {
            uri += '%';
            AppendHexDigits(uri, b, 2);
        }
    }
    return uri;
}

}  // namespace velco::lsp
