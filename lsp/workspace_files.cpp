#include "workspace_files.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ascii_text.h"
#include "cp437.h"
#include "host_path.h"

namespace velco::lsp {
namespace {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead < 0xE0)
            length = 2;
        else if (lead >= 0xE0 && lead < 0xF0)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else
            return false;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::string FoldedPath(std::string_view path) { return ascii::Uppered(path); }

WorkspaceFiles::WorkspaceFiles(bool diskReads) : host_(true), diskReads_(diskReads) {}

void WorkspaceFiles::SetBuffer(const std::string& path, std::string text) {
    buffers_[path] = std::move(text);
    // Where two open paths differ only in case, the one set last answers for other spellings.
    folded_[FoldedPath(path)] = path;
}

std::string WorkspaceFiles::Encoded(std::string_view utf8, Reading reading) {
    if (reading == Reading::kCp437) return cp437::FromUtf8(utf8);
    if (reading == Reading::kUtf8) return std::string(utf8);
    std::string out;  // Latin-1: each code point below 256 is its byte
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += utf8[i++];
        } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
            out += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            i += 2;
        } else {  // beyond Latin-1: what a save in it cannot keep
            out += '?';
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

WorkspaceFiles::Reading WorkspaceFiles::FindReading(const std::string& path) {
    readings_.erase(path);
    const std::string* buffer = Buffer(path);
    if (buffer == nullptr || !diskReads_) return Reading::kUtf8;
    // Opened as the compiler opens its files: never waiting, regular files only.
    HostFileSystem host(true);
    const OpenResult opened = host.OpenForReading(path);
    if (!opened.stream) return Reading::kUtf8;
    // A single-byte reading has a byte for each character of the editor's
    // text, so a file longer than the text is neither: no more is read.
    std::string bytes(buffer->size() + 1, '\0');
    opened.stream->read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(opened.stream->gcount()));
    if (bytes.size() > buffer->size() || IsValidUtf8(bytes)) return Reading::kUtf8;
    for (const Reading reading : {Reading::kLatin1, Reading::kCp437})
        if (Encoded(*buffer, reading) == bytes) {
            readings_[path] = reading;
            return reading;
        }
    return Reading::kUtf8;
}

void WorkspaceFiles::CloseBuffer(const std::string& path) {
    buffers_.erase(path);
    readings_.erase(path);
    const auto folded = folded_.find(FoldedPath(path));
    if (folded != folded_.end() && folded->second == path) {
        folded_.erase(folded);
        for (const auto& [other, text] : buffers_)  // another buffer of that name in other case
            if (FoldedPath(other) == FoldedPath(path)) folded_[FoldedPath(path)] = other;
    }
}

const std::string* WorkspaceFiles::Buffer(const std::string& path) const {
    const auto it = buffers_.find(path);
    return it == buffers_.end() ? nullptr : &it->second;
}

std::string WorkspaceFiles::DiskPath(const std::string& name) const {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(host::PathFromText(host_.HostPath(name)), error);
    if (error) return host_.HostPath(name);
    return host::GenericTextOfPath(path.lexically_normal());
}

std::string WorkspaceFiles::AbsolutePath(const std::string& name) const {
    std::string path = DiskPath(name);
    if (buffers_.contains(path)) return path;
    const auto folded = folded_.find(FoldedPath(path));
    return folded == folded_.end() ? path : folded->second;
}

const std::string* WorkspaceFiles::BufferFor(const std::string& name) const {
    if (buffers_.empty() || name.empty()) return nullptr;
    return Buffer(AbsolutePath(name));
}

bool WorkspaceFiles::Exists(const std::string& name) {
    return BufferFor(name) != nullptr || (diskReads_ && host_.Exists(name));
}

OpenResult WorkspaceFiles::OpenForReading(const std::string& name) {
    if (const std::string* buffer = BufferFor(name)) {
        OpenResult result;
        const auto reading = readings_.find(AbsolutePath(name));
        if (reading != readings_.end())
            result.stream = std::make_unique<std::istringstream>(Encoded(*buffer, reading->second));
        else
            result.stream = std::make_unique<std::istringstream>("\xEF\xBB\xBF" + *buffer);
        return result;
    }
    if (!diskReads_) return OpenResult{nullptr, true, 0};
    return host_.OpenForReading(name);
}

bool WorkspaceFiles::Remove(const std::string&) { return true; }

int WorkspaceFiles::WriteFile(const std::string&, std::string_view) { return 0; }

std::string WorkspaceFiles::DisplayName(const std::string& name) { return cp437::FromUtf8(AbsolutePath(name)); }

namespace {

// Of a line longer than this only its start is kept, as the compiler keeps
// only the start of a line (255 characters, each up to 4 bytes in UTF-8);
// no place it reports lies beyond it.
constexpr std::size_t kKeptLineBytes = 4096;

// Of a file larger than this only the lines in its first 64 MB are kept:
// the sources of a 64 KB board come nowhere near it, and reading further
// would cost every request more than the compile it answers. A place in a
// line beyond is counted one UTF-16 unit a character, which is exact for
// every character of code page 437.
constexpr std::size_t kKeptTextBytes = std::size_t{64} << 20;

// The file's lines with their rest beyond kKeptLineBytes skipped, each
// ended by the line end it had (CR, LF or CR LF), read in pieces up to the
// first line end after kKeptTextBytes. Where the
// cut falls inside a UTF-8 character, that character goes too, so that the
// text still reads as UTF-8.
std::string KeptLines(std::istream& in) {
    const auto continues = [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; };
    std::string text;
    std::array<char, 65536> piece{};
    std::size_t lineLength = 0;  // bytes of the current line seen so far
    bool afterCr = false;
    for (;;) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        for (std::size_t i = 0; i < got; ++i) {
            const char ch = piece[i];
            if (ch == '\r' || ch == '\n') {
                if (!(ch == '\n' && afterCr)) lineLength = 0;
                afterCr = ch == '\r';
                text += ch;
                if (text.size() >= kKeptTextBytes) return text;
                continue;
            }
            afterCr = false;
            if (lineLength < kKeptLineBytes) {
                text += ch;
            } else if (lineLength == kKeptLineBytes && continues(ch)) {
                while (!text.empty() && continues(text.back())) text.pop_back();
                if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
            }
            ++lineLength;
        }
    }
    return text;
}

}  // namespace

std::string WorkspaceFiles::EditorText(const std::string& path) const {
    if (const std::string* buffer = Buffer(path)) return *buffer;
    if (!diskReads_) return "";
    // Opened as the compiler opens its files: never waiting, regular files only.
    HostFileSystem host(true);
    const OpenResult opened = host.OpenForReading(path);
    if (!opened.stream) return "";
    std::string text = KeptLines(*opened.stream);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return IsValidUtf8(text) ? text : cp437::ToUtf8(text, false);
}

}  // namespace velco::lsp
