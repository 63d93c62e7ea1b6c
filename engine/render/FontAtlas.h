// One typeface baked at one pixel size into a picture of its glyphs (the Latin-1 characters), and the
// layout of text in it: lines broken at newlines and, within a width, between words.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class FontAtlas {
  public:
    /// The atlas of a TrueType file's bytes, or nullptr when they are not a font it can read.
    static std::unique_ptr<FontAtlas> Bake(const std::vector<uint8_t>& ttf, int pixelSize);

    struct Quad {
        size_t offset = 0;  ///< of the glyph's character in the line's text, in bytes
        Rect screen;        ///< pixels, origin at the bottom left
        Vector2 uvMin;      ///< top left of the glyph in the atlas
        Vector2 uvMax;
    };
    struct Line {
        std::string_view text;
        float width = 0;  ///< pixels
    };

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Coverage per pixel, one byte each, rows from the top.
    const std::vector<uint8_t>& Coverage() const { return coverage_; }
    float LineHeight() const { return lineHeight_; }
    float Ascent() const { return ascent_; }

    /// The lines of `text` no wider than `maxWidth` pixels (a word wider than that stays whole).
    std::vector<Line> BreakLines(std::string_view text, float maxWidth) const;
    float Measure(std::string_view text) const;
    /// The glyphs of one line whose baseline starts at `origin`.
    std::vector<Quad> LayOutLine(std::string_view text, Vector2 origin) const;

  private:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< atlas pixels
        float xOffset = 0, yOffset = 0;        ///< from the pen, y downwards
        float advance = 0;
    };
    const Glyph& GlyphOf(uint32_t codepoint) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> coverage_;
    std::vector<Glyph> glyphs_;
    float lineHeight_ = 0;
    float ascent_ = 0;
};

/// The next character of UTF-8 text, advancing `at`; a broken sequence reads as '?'.
uint32_t NextCodepoint(std::string_view text, size_t& at);

}  // namespace engine
