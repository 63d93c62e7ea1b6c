/*
 * Classifies address text from its characters alone, without any lookup. The web check takes the
 * scheme first, then tests what follows the colon, and sweeps the whole text for spaces last.
 */
#include "engine/platform/Address.h"

#include <algorithm>

namespace engine {
namespace {

bool IsSchemeChar(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

}  // namespace

std::string AddressScheme(std::string_view address) {
    const size_t colon = address.find(':');
    // A colon at position 0 leaves no scheme, so ":x" gives the same empty result as text without
    // a colon.
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        if (!IsSchemeChar(address[i], i == 0)) return {};
        scheme +=
            static_cast<char>(address[i] >= 'A' && address[i] <= 'Z' ? address[i] - 'A' + 'a' : address[i]);
    }
    return scheme;
}

bool HasNoSpaceOrControl(std::string_view address) {
    // The cast matters: where char is signed, bytes from 0x80 up would be negative and count as
    // control characters.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

bool IsWebAddress(std::string_view address) {
    const std::string scheme = AddressScheme(address);
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = address.substr(scheme.size() + 1);
    if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/') return false;
    return HasNoSpaceOrControl(address);
}

}  // namespace engine
