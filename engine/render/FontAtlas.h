// The glyphs of a chain of typefaces at one pixel size, drawn into one picture as text first needs them,
// and the layout of text in them: lines broken at newlines and, within a width, between words. A
// character is drawn from the first face that has it (letters from the text's font, an emoji from the
// colour emoji font further down the chain); one that no face has is drawn as the first face's '?'.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class FontFace;

class FontAtlas {
  public:
    /// The faces in order of preference: face `i` of the chain, or nullptr past its end. Later faces are
    /// asked for only when a character is missing from the earlier ones.
    using FaceChain = std::function<FontFace*(size_t index)>;

    /// The atlas at `pixelSize` pixels per em, or nullptr when the chain has no face at all.
    static std::unique_ptr<FontAtlas> Create(FaceChain faces, int pixelSize);

    struct Quad {
        size_t offset = 0;    ///< of the glyph's character in the line's text, in bytes
        Rect screen;          ///< pixels, origin at the bottom left
        Vector2 uvMin;        ///< top left of the glyph in the atlas
        Vector2 uvMax;
        bool colour = false;  ///< drawn in its own colours, not in the text's
    };
    struct Line {
        std::string_view text;
        float width = 0;  ///< pixels
    };

    int Width() const { return side_; }
    int Height() const { return side_; }
    /// Red, green, blue, alpha per pixel, rows from the top: letters white with their coverage as alpha.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    /// Changes whenever glyphs are added to the picture.
    uint64_t Revision() const { return revision_; }
    float LineHeight() const { return lineHeight_; }
    float Ascent() const { return ascent_; }

    /// The lines of `text` no wider than `maxWidth` pixels (a word wider than that stays whole).
    std::vector<Line> BreakLines(std::string_view text, float maxWidth);
    float Measure(std::string_view text);
    /// The glyphs of one line whose baseline starts at `origin`.
    std::vector<Quad> LayOutLine(std::string_view text, Vector2 origin);

  private:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< atlas pixels
        float xOffset = 0, yOffset = 0;        ///< from the pen to the top left, y downwards
        float advance = 0;
        bool colour = false;
    };
    FontAtlas(FaceChain faces, FontFace& first, int pixelSize);
    const Glyph& GlyphOf(uint32_t codepoint);
    Glyph Add(uint32_t codepoint);
    /// Room for a w by h image: its top left corner, or false when the picture is full.
    bool Place(int w, int h, int& x, int& y);

    FaceChain faces_;
    int pixelSize_ = 0;
    int side_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    float lineHeight_ = 0;
    float ascent_ = 0;
};

/// The next character of UTF-8 text, advancing `at`; a broken sequence reads as '?'.
uint32_t NextCodepoint(std::string_view text, size_t& at);

}  // namespace engine
