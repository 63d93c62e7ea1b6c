// Small text helpers.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Appends `item` to `out`, with `separator` before it unless `out` is empty.
inline void AppendJoined(std::string& out, std::string_view separator, std::string_view item) {
    if (!out.empty()) out += separator;
    out += item;
}

}  // namespace engine
