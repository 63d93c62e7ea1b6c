// A stable 64-bit hash of text (FNV-1a), for names that the build and the game must agree on.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

constexpr uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace engine
