// Places in a document as the protocol counts them and as the compiler
// counts them.
//
// The protocol counts lines from 0 and characters in UTF-16 code units. The
// compiler counts lines from 1 (a line ends at CR, LF or CR LF, as the
// protocol's do) and characters of its code page from 1; each code page 437
// character is one Unicode character of the basic plane, so a compiler
// column is a count of Unicode characters in the editor's line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velco::lsp {

// The lines of a text, without their line ends.
std::vector<std::string_view> SplitLines(std::string_view text);

// UTF-16 code units taken by the first `characters` characters of a UTF-8
// line (a byte that starts no well-formed character counts as one).
std::uint32_t Utf16Units(std::string_view utf8Line, std::uint32_t characters);
// The number of characters before the UTF-16 offset in the line.
std::uint32_t CharactersBefore(std::string_view utf8Line, std::uint32_t utf16Offset);
// The byte offset of the UTF-16 offset in the line (its end when beyond).
std::size_t ByteOffset(std::string_view utf8Line, std::uint32_t utf16Offset);

// A "file://" URI as a host path (percent escapes decoded); nothing for
// other schemes.
std::optional<std::string> PathFromUri(std::string_view uri);
// The "file://" URI of an absolute host path.
std::string UriFromPath(std::string_view path);

}  // namespace velco::lsp
