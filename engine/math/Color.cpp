/*
 * Blends colours and converts them to and from hex text, sharing one scale: a channel of 1.0 is
 * byte 255.
 */
#include "engine/math/Color.h"

#include <fmt/format.h>

#include "engine/math/Scalar.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The channel written as two hex digits at text[at], or nullopt.
std::optional<float> HexChannel(std::string_view text, size_t at) {
    // Reads two characters without a bounds check, so the caller must ensure that at + 1 is inside
    // the text.
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "80" gives 8 * 16 + 0 = 128, so about 0.502.
    return float(high * 16 + low) / 255.0f;
}

int ChannelByte(float channel) {
    return Clamp(RoundToInt(Clamp01(channel) * 255.0f), 0, 255);
}

}  // namespace

Color Lerp(Color x, Color y, float t) {
    return x + (y - x) * Clamp01(t);
}

std::optional<Color> FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1 because the seven-character form never writes it.
    float channels[4] = {0, 0, 0, 1};
    // Lengths 7 and 9 give three or four passes, at offsets 1, 3, 5 and 7, so digit pairs are
    // complete and i stays below 4.
    for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const std::optional<float> channel = HexChannel(text, 1 + 2 * i);
        if (!channel) return std::nullopt;
        channels[i] = *channel;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string ToHex(Color c) {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b),
                       ChannelByte(c.a));
}

}  // namespace engine
