/*
 * Checks colours read from and written to hex text, their arithmetic, and blending between two of
 * them. Reading is strict and gives no value for malformed text, while writing takes floats
 * outside 0 to 1 and forces them into a byte. Alpha takes part in the arithmetic and the blending
 * like the other channels.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

TEST(ColorTest, FromHexReadsSixOrEightDigitsInEitherCase) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},
        {"#ff800080", {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#000000", Color::Black()},
        {"#FFFFFF00", {1, 1, 1, 0}},
        {"#0a0B0c", {10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 1}},
    };
    for (const Case& c : cases) {
        const std::optional<Color> color = FromHex(c.text);
        // Asserted, not expected, because the optional is dereferenced next.
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(*color, c.expected) << c.text;
    }
}

TEST(ColorTest, FromHexRejectsAnythingElse) {
    // Some texts have the right length but a wrong character, such as #-F8000, where a lenient
    // number parser would accept the sign.
    for (const char* text :
         {"", "#", "FF8000", "#FF80", "#FF80001", "#FF8000FF0", "FF80000", "FF8000FF0", "#GG0000", "#FF8000 ",
          " #FF8000", "#-F8000", "#+F8000", "#0xFF00", "FF8000FF"}) {
        EXPECT_EQ(FromHex(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(ColorTest, ToHexRoundsClampsAndRoundTrips) {
    EXPECT_EQ(ToHex(Color::White()), "#FFFFFFFF");
    EXPECT_EQ(ToHex({1, 0.5f, 0, 0}), "#FF800000");  // 127.5 rounds to even
    // 1.5 clamps to FF, -1 and NaN become 00, and 0.2 * 255 = 51 is 33 in hex.
    EXPECT_EQ(ToHex({1.5f, -1, std::numeric_limits<float>::quiet_NaN(), 0.2f}), "#FF000033");
    for (const char* text : {"#12AB9F7E", "#00000000", "#FEDCBA98"}) EXPECT_EQ(ToHex(*FromHex(text)), text);
}

TEST(ColorTest, ArithmeticCoversAllFourChannels) {
    const Color c{0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_EQ(c * 0.5f, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(2.0f * c, c + c);
    const Color mask{1, 0, 1, 0.5f};
    EXPECT_EQ(c * mask, (Color{0.2f, 0, 0.6f, 0.4f}));
    EXPECT_EQ(Color::White() - Color::White(), (Color{0, 0, 0, 0}));
    EXPECT_NE(Color::Black(), Color::Clear());
}

TEST(ColorTest, LerpClampsT) {
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Clear has alpha 0, so a quarter of the way gives 0.25 in alpha as well as in red.
    EXPECT_EQ(Lerp(Color::Clear(), Color::Red(), 0.25f), (Color{0.25f, 0, 0, 0.25f}));
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 3), Color::White());
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), -3), Color::Black());
}

}  // namespace
}  // namespace engine
