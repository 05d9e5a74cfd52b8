// The hash of names: for maps keyed by strings that are looked up by a view
// of the name, without making a string of it first, and for the symbol
// list's own tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velco {

// FNV-1a over the bytes. Names are a few characters long, so a hash made in
// line a byte at a time costs less than the library's general one.
constexpr std::uint32_t NameHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char ch : text) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 16777619u;
    }
    return hash;
}

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return NameHash(text); }
};

}  // namespace velco
