#include "workspace_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ascii_text.h"
#include "cp437.h"

namespace velco::lsp {
namespace {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead < 0x80) length = 1;
        else if (lead >= 0xC2 && lead < 0xE0) length = 2;
        else if (lead >= 0xE0 && lead < 0xF0) length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        else return false;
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
    folded_[FoldedPath(path)] = path;
}

void WorkspaceFiles::CloseBuffer(const std::string& path) {
    buffers_.erase(path);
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
    const std::filesystem::path path = std::filesystem::absolute(host_.HostPath(name), error);
    if (error) return host_.HostPath(name);
    return path.lexically_normal().generic_string();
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
        result.stream = std::make_unique<std::istringstream>("\xEF\xBB\xBF" + *buffer);
        return result;
    }
    if (!diskReads_) return OpenResult{nullptr, true, 0};
    return host_.OpenForReading(name);
}

bool WorkspaceFiles::Remove(const std::string&) { return true; }

int WorkspaceFiles::WriteFile(const std::string&, std::string_view) { return 0; }

std::string WorkspaceFiles::DisplayName(const std::string& name) { return cp437::FromUtf8(AbsolutePath(name)); }

std::string WorkspaceFiles::EditorText(const std::string& path) const {
    if (const std::string* buffer = Buffer(path)) return *buffer;
    if (!diskReads_) return "";
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return IsValidUtf8(text) ? text : cp437::ToUtf8(text, false);
}

}  // namespace velco::lsp
