// A hash for maps keyed by strings that are looked up by a view of the
// name, without making a string of it first.
#pragma once

#include <functional>
#include <string_view>

namespace velco {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace velco
