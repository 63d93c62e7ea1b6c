// Text layout in a baked font: lines break at newlines and between words within a width, UTF-8 is read
// by code point, and bytes that are no font are refused.
#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> SystemFont() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        atlas = engine::FontAtlas::Bake(SystemFont(), 20);
        if (!atlas) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    std::vector<std::string> Lines(std::string_view text, float width) const {
        std::vector<std::string> lines;
        for (const auto& line : atlas->BreakLines(text, width)) lines.emplace_back(line.text);
        return lines;
    }
    std::unique_ptr<engine::FontAtlas> atlas;
};

TEST_F(FontLayout, BreaksAtNewlinesAndBetweenWords) {
    const float word = atlas->Measure("tidy the");
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"tidy the room", 1000, {"tidy the room"}},
        {"tidy the room", word + 1, {"tidy the", "room"}},
        {"tidy\nthe room", 1000, {"tidy", "the room"}},
        {"unbreakable", 5, {"unbreakable"}},
        {"", 100, {""}},
        {"a\n", 100, {"a", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST_F(FontLayout, OneGlyphPerVisibleCharacterAtItsByteOffset) {
    const auto quads = atlas->LayOutLine("Aé B", {0, 0});
    ASSERT_EQ(quads.size(), 3u) << "the space has no glyph";
    EXPECT_EQ(quads[0].offset, 0u);
    EXPECT_EQ(quads[1].offset, 1u);
    EXPECT_EQ(quads[2].offset, 4u) << "é takes two bytes";
    EXPECT_LT(quads[0].screen.XMax(), quads[2].screen.XMin());
}

TEST(FontAtlas, BrokenUtf8ReadsAsQuestionMarks) {
    for (std::string_view text : {"\xC3", "\xE2\x82", "\x80", "\xC3("}) {
        size_t at = 0;
        EXPECT_EQ(engine::NextCodepoint(text, at), static_cast<uint32_t>('?'))
            << testing::PrintToString(text);
        EXPECT_GT(at, 0u);
    }
}

TEST(FontAtlas, BytesThatAreNoFontAreRefused) {
    EXPECT_EQ(engine::FontAtlas::Bake({}, 20), nullptr);
    EXPECT_EQ(engine::FontAtlas::Bake(std::vector<uint8_t>(200, 'x'), 20), nullptr);
}

}  // namespace
