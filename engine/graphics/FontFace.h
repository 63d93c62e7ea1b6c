// One typeface read by FreeType from a font file: outline glyphs drawn at any pixel size, and the colour
// bitmap strikes of emoji fonts scaled to it. FreeType is made for fonts from anywhere: a file it refuses
// gives an error saying why, and a glyph it cannot draw is reported as missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

struct GlyphImage {
    int width = 0;
    int height = 0;
    float left = 0;       ///< pixels from the pen to the image's left edge
    float top = 0;        ///< pixels from the baseline up to the image's top row
    float advance = 0;    ///< pixels the pen moves on
    bool colour = false;  ///< drawn in its own colours (an emoji) rather than tinted like letters
    /// Red, green, blue, alpha, rows from the top (straight alpha); letters are white with their coverage
    /// as alpha.
    std::vector<uint8_t> rgba;
};

class FontFace {
  public:
    /// Larger font files are refused unread: the colour emoji font is 10 MiB.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    /// A glyph image is at most this many pixels on a side; larger ones (a broken font) are not drawn.
    static constexpr int kMaxGlyphSide = 1024;

    static std::unique_ptr<FontFace> FromFile(const std::string& path, std::string& error);
    static std::unique_ptr<FontFace> FromBytes(std::vector<uint8_t> bytes, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool HasGlyph(uint32_t codepoint) const;
    /// Pixels from the baseline up to the top of the tallest letters, and from one baseline to the next.
    float Ascent(int pixelSize);
    float LineHeight(int pixelSize);
    /// The glyph of `codepoint` at `pixelSize` pixels per em; false when the face has none or cannot draw
    /// it.
    bool Draw(uint32_t codepoint, int pixelSize, GlyphImage& out);

  private:
    FontFace() = default;
    /// Selects the size; `scale_` is then what bitmap strikes are scaled by to reach it.
    bool UseSize(int pixelSize);

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    std::vector<uint8_t> bytes_;  ///< FreeType reads the face from these while it lives
    int size_ = 0;
    float scale_ = 1;
};

}  // namespace engine
