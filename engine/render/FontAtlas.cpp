/*
 * Turns UTF-8 text into measured lines and textured quads, drawing characters into one square
 * picture as they are met. Measuring, breaking and laying out text all decode with NextCodepoint
 * and ask GlyphOf for each character; on a miss, Add finds a face, Place finds room and the pixels
 * are copied in. So even measuring can change the picture, and a raised revision_ tells the owner
 * of a texture that its copy is behind.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/graphics/FontFace.h"

namespace engine {
namespace {

constexpr uint32_t kFirstPrintable = 32;
constexpr uint32_t kLastAscii = 126;
constexpr int kPadding = 1;  // empty pixels around each glyph, so that filtering never reads a neighbour
constexpr int kMinSide = 256;
constexpr int kMaxSide = 2048;

// Room for some 200 glyphs of the size; a picture no larger than the largest a size needs.
int SideFor(int pixelSize) {
    // Sixteen ems of the size, rounded up by doubling: 20 px wants 320 and gets 512, while 160 px
    // wants 2560 and stops at 2048.
    int side = kMinSide;
    while (side < pixelSize * 16 && side < kMaxSide) side *= 2;
    return side;
}

}  // namespace

// Needs `at` below text.size(), as the first byte is read unchecked. At least one byte is consumed
// per call, so loops over a text end even on broken input.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // The mask keeps the lead byte's payload bits: for C3 A9, extra is 1, the mask 0x1F leaves 3,
    // and 3 << 6 | 0x29 gives 0xE9.
    uint32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return '?';
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

std::unique_ptr<FontAtlas> FontAtlas::Create(FaceChain faces, int pixelSize) {
    FontFace* first = faces(0);
    if (!first) return nullptr;
    return std::unique_ptr<FontAtlas>(new FontAtlas(std::move(faces), *first, pixelSize));
}

// The printable ASCII characters are drawn at once: nearly all text needs only them.
FontAtlas::FontAtlas(FaceChain faces, FontFace& first, int pixelSize)
    : faces_(std::move(faces)),
      pixelSize_(pixelSize),
      side_(SideFor(pixelSize)),
      pixels_(static_cast<size_t>(side_) * static_cast<size_t>(side_) * 4, 0),
      lineHeight_(first.LineHeight(pixelSize)),
      ascent_(first.Ascent(pixelSize)) {
    for (uint32_t c = kFirstPrintable; c <= kLastAscii; ++c) GlyphOf(c);
}

// The reference stays valid while the map grows, since unordered_map does not move its elements.
// Characters that no face has are stored too, so the chain is not searched for them again.
const FontAtlas::Glyph& FontAtlas::GlyphOf(uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    const Glyph glyph = Add(codepoint);
    return glyphs_.emplace(codepoint, glyph).first->second;
}

FontAtlas::Glyph FontAtlas::Add(uint32_t codepoint) {
    GlyphImage image;
    bool drawn = false;
    for (size_t i = 0; !drawn; ++i) {
        FontFace* face = faces_(i);
        if (!face) break;
        drawn = face->HasGlyph(codepoint) && face->Draw(codepoint, pixelSize_, image);
    }
    if (!drawn) {
        // The copied '?' entry shares its pixels in the picture. When '?' itself is missing, the
        // recursion ends in an empty glyph half an em wide.
        if (codepoint != '?') return GlyphOf('?');
        return Glyph{.advance = pixelSize_ * 0.5f};
    }
    Glyph glyph{.xOffset = image.left,
                .yOffset = -image.top,
                .advance = image.advance,
                .colour = image.colour};
    // A glyph without pixels, such as a space, keeps zero atlas corners, so LayOutLine makes no
    // quad and only moves the pen.
    if (image.width == 0 || image.height == 0) return glyph;
    int x = 0, y = 0;
    if (!Place(image.width, image.height, x, y)) return glyph;
    for (int row = 0; row < image.height; ++row)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(row) * image.width * 4, image.width * 4,
                    pixels_.begin() + (static_cast<std::ptrdiff_t>(y + row) * side_ + x) * 4);
    glyph.u0 = static_cast<float>(x);
    glyph.v0 = static_cast<float>(y);
    glyph.u1 = static_cast<float>(x + image.width);
    glyph.v1 = static_cast<float>(y + image.height);
    ++revision_;
    return glyph;
}

// Glyphs fill rows (shelves) left to right; a row is as tall as its tallest glyph. Once the picture is
// full, further characters keep their advance but are not drawn.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 * kPadding > side_ || h + 2 * kPadding > side_) return false;
    if (shelfX_ + w + 2 * kPadding > side_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 2 * kPadding > side_) {
        if (!full_) Log::Warningf("The {} px font picture is full: further characters are not drawn", pixelSize_);
        full_ = true;
        return false;
    }
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    // Padding counts on both sides: a 10 by 12 image takes a 12 by 14 cell, and the next cell in
    // the row starts 12 pixels further on.
    shelfX_ += w + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
    return true;
}

float FontAtlas::Measure(std::string_view text) {
    float width = 0;
    for (size_t at = 0; at < text.size();) width += GlyphOf(NextCodepoint(text, at)).advance;
    return width;
}

std::vector<FontAtlas::Line> FontAtlas::BreakLines(std::string_view text, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    // With `<=`, empty text gives one empty line, and a final newline gives an empty line after
    // it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        // Words are added while they fit; the line breaks at the last space before the overflow.
        while (Measure(paragraph) > maxWidth) {
            // With 10 px characters and a width of 50, "ab cd ef" is cut at index 5 into "ab cd"
            // and "ef"; the space at the cut is dropped. The lines are views into `text`, which
            // must outlive them.
            size_t cut = std::string_view::npos;
            for (size_t space = paragraph.find(' '); space != std::string_view::npos;
                 space = paragraph.find(' ', space + 1)) {
                if (Measure(paragraph.substr(0, space)) > maxWidth) break;
                cut = space;
            }
            if (cut == std::string_view::npos) cut = paragraph.find(' ');
            if (cut == std::string_view::npos) break;
            lines.push_back({paragraph.substr(0, cut), Measure(paragraph.substr(0, cut))});
            paragraph = paragraph.substr(cut + 1);
        }
        lines.push_back({paragraph, Measure(paragraph)});
        start = end + 1;
    }
    return lines;
}

std::vector<FontAtlas::Quad> FontAtlas::LayOutLine(std::string_view text, Vector2 origin) {
    std::vector<Quad> quads;
    float pen = origin.x;
    for (size_t at = 0; at < text.size();) {
        const size_t offset = at;
        const Glyph& g = GlyphOf(NextCodepoint(text, at));
        const float w = g.u1 - g.u0;
        const float h = g.v1 - g.v0;
        if (w > 0 && h > 0) {
            // Quads sit on whole pixels, but the pen keeps its fraction so that rounding does not
            // add up along the line. With the baseline at 100 and yOffset -12, the top is at 112,
            // and a glyph 15 high has its bottom at 97.
            const float left = std::round(pen + g.xOffset);
            const float top = std::round(origin.y - g.yOffset);
            const auto side = static_cast<float>(side_);
            quads.push_back({offset, Rect{left, top - h, w, h}, {g.u0 / side, g.v0 / side},
                             {g.u1 / side, g.v1 / side}, g.colour});
        }
        pen += g.advance;
    }
    return quads;
}

}  // namespace engine
