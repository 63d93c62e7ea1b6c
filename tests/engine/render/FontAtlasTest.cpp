// Text layout in a chain of faces: lines break at newlines and between words within a width, UTF-8 is
// read by code point, characters missing from one face come from the next (emoji in their own colours),
// a full atlas stops adding glyphs instead of failing, and bytes that are no font are refused.
#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/graphics/FontFace.h"

namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Faces read from files, and a chain over them for an atlas.
class Faces {
  public:
    bool Add(const char* path) {
        std::string error;
        auto face = engine::FontFace::FromFile(path, error);
        if (!face) return false;
        faces_.push_back(std::move(face));
        return true;
    }
    engine::FontAtlas::FaceChain Chain() {
        return [this](size_t i) { return i < faces_.size() ? faces_[i].get() : nullptr; };
    }

  private:
    std::vector<std::unique_ptr<engine::FontFace>> faces_;
};

class FontLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!faces.Add(kSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        atlas = engine::FontAtlas::Create(faces.Chain(), 20);
    }
    std::vector<std::string> Lines(std::string_view text, float width) const {
        std::vector<std::string> lines;
        for (const auto& line : atlas->BreakLines(text, width)) lines.emplace_back(line.text);
        return lines;
    }
    Faces faces;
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
    for (const auto& q : quads) EXPECT_FALSE(q.colour);
}

TEST_F(FontLayout, CharactersBeyondLatin1AreAddedAsTextNeedsThem) {
    const uint64_t before = atlas->Revision();
    const auto quads = atlas->LayOutLine("Ωж", {0, 0});
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_GT(atlas->Revision(), before) << "the texture must learn of the new glyphs";
    EXPECT_NE(quads[0].uvMin, atlas->LayOutLine("?", {0, 0})[0].uvMin) << "drawn, not replaced by '?'";
}

TEST_F(FontLayout, ACharacterNoFaceHasIsTheFirstFacesQuestionMark) {
    const auto missing = atlas->LayOutLine("\U0001F34E", {0, 0});
    const auto question = atlas->LayOutLine("?", {0, 0});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].uvMin, question[0].uvMin);
    EXPECT_EQ(missing[0].uvMax, question[0].uvMax);
}

// The colour emoji font has bitmap strikes only, of 109 pixels per em: they are scaled to the size.
TEST_F(FontLayout, EmojiComeFromTheColourFontInTheirOwnColours) {
    if (!faces.Add(kEmoji)) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    atlas = engine::FontAtlas::Create(faces.Chain(), 20);
    const auto quads = atlas->LayOutLine("A\U0001F34E", {0, 0});  // A, red apple
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FALSE(quads[0].colour);
    ASSERT_TRUE(quads[1].colour);
    EXPECT_NEAR(quads[1].screen.height, 20 * 128 / 109.0f, 2) << "scaled from the strike";
    // The apple is red: somewhere in its picture red clearly outweighs green and blue.
    const auto& pixels = atlas->Pixels();
    const int x0 = static_cast<int>(quads[1].uvMin.x * atlas->Width());
    const int y0 = static_cast<int>(quads[1].uvMin.y * atlas->Height());
    int red = 0;
    for (int y = y0; y < y0 + static_cast<int>(quads[1].screen.height); ++y)
        for (int x = x0; x < x0 + static_cast<int>(quads[1].screen.width); ++x) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * atlas->Width() + x) * 4];
            if (p[3] > 200 && p[0] > 150 && p[1] < 100 && p[2] < 100) ++red;
        }
    EXPECT_GT(red, 20);
}

// A large size fills its picture after a few hundred glyphs: the rest keep their advance, one warning says
// so, and nothing fails.
TEST_F(FontLayout, AFullAtlasStopsDrawingNewGlyphs) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::Log::AddSink(log);
    atlas = engine::FontAtlas::Create(faces.Chain(), 160);
    std::string text;  // U+0100 to U+04FF, two bytes each in UTF-8
    for (unsigned c = 0x100; c < 0x500; ++c) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    const auto quads = atlas->LayOutLine(text, {0, 0});
    engine::Log::RemoveSink(log);
    EXPECT_GT(atlas->Measure(text), 0);
    EXPECT_LT(quads.size(), 0x400u);
    EXPECT_EQ(log->Count("font picture is full"), 1u);
}

TEST(FontAtlas, BrokenUtf8ReadsAsQuestionMarks) {
    for (std::string_view text : {"\xC3", "\xE2\x82", "\x80", "\xC3("}) {
        size_t at = 0;
        EXPECT_EQ(engine::NextCodepoint(text, at), static_cast<uint32_t>('?'))
            << testing::PrintToString(text);
        EXPECT_GT(at, 0u);
    }
}

TEST(FontAtlas, AChainWithoutFacesMakesNoAtlas) {
    EXPECT_EQ(engine::FontAtlas::Create([](size_t) { return nullptr; }, 20), nullptr);
}

TEST(FontFace, BytesThatAreNoFontAreRefused) {
    std::vector<uint8_t> sans;
    std::string error;
    const bool haveSans = engine::ReadDataFile(kSans, engine::FontFace::kMaxFileBytes, sans, error);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {{"empty", {}}, {"text", std::vector<uint8_t>(200, 'x')}};
    if (haveSans) cases.push_back({"a font cut short", {sans.begin(), sans.begin() + 1000}});
    for (Case& c : cases) {
        error.clear();
        EXPECT_EQ(engine::FontFace::FromBytes(std::move(c.bytes), error), nullptr) << c.name;
        EXPECT_NE(error, "") << c.name;
    }
}

TEST(FontFace, OnlyRegularFilesAreRead) {
    std::string error;
    EXPECT_EQ(engine::FontFace::FromFile("/dev/zero", error), nullptr);
    EXPECT_EQ(error, "it is not a regular file (a device, a FIFO or a socket)");
}

}  // namespace
