// Host file names as text. The programs keep a host name as bytes: on Linux
// the bytes the file system has, on Windows their UTF-8 spelling of the
// system's Unicode names. std::filesystem would take a narrow string on
// Windows in the ANSI code page, so every conversion between the two goes
// through here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

inline std::filesystem::path PathFromText(std::string_view text) {
#if defined(_WIN32)
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
    return std::filesystem::path(text);
#endif
}

// The path as the system writes it ("\" on Windows).
inline std::string TextOfPath(const std::filesystem::path& path) {
#if defined(_WIN32)
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

// The path with "/" between its parts.
inline std::string GenericTextOfPath(const std::filesystem::path& path) {
#if defined(_WIN32)
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
#else
    return path.generic_string();
#endif
}

}  // namespace host
