#include "engine/render/FontAtlas.h"

#include <stb_truetype.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;  // 32 .. 255: ASCII and Latin-1
constexpr int kMaxAtlas = 2048;

// stb_truetype trusts its input: only files that start like a TrueType or OpenType font are given to it.
bool LooksLikeFont(const std::vector<uint8_t>& data) {
    if (data.size() < 64) return false;
    static const char* const kTags[] = {"\x00\x01\x00\x00", "true", "OTTO", "ttcf"};
    for (const char* tag : kTags)
        if (std::memcmp(data.data(), tag, 4) == 0) return true;
    return false;
}

}  // namespace

uint32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    uint32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return '?';
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

std::unique_ptr<FontAtlas> FontAtlas::Bake(const std::vector<uint8_t>& ttf, int pixelSize) {
    stbtt_fontinfo info;
    if (!LooksLikeFont(ttf) || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return nullptr;
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    std::vector<stbtt_bakedchar> baked(kCharCount);
    for (int size = 256; size <= kMaxAtlas; size *= 2) {
        atlas->coverage_.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
        const int used =
            stbtt_BakeFontBitmap(ttf.data(), 0, static_cast<float>(pixelSize), atlas->coverage_.data(), size,
                                 size, kFirstChar, kCharCount, baked.data());
        if (used <= 0) continue;
        atlas->width_ = atlas->height_ = size;
        break;
    }
    if (atlas->width_ == 0) return nullptr;
    for (const stbtt_bakedchar& c : baked)
        atlas->glyphs_.push_back(
            {c.x0 * 1.0f, c.y0 * 1.0f, c.x1 * 1.0f, c.y1 * 1.0f, c.xoff, c.yoff, c.xadvance});
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    atlas->ascent_ = ascent * scale;
    atlas->lineHeight_ = (ascent - descent + gap) * scale;
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::GlyphOf(uint32_t codepoint) const {
    if (codepoint < kFirstChar || codepoint >= kFirstChar + kCharCount) codepoint = '?';
    return glyphs_[codepoint - kFirstChar];
}

float FontAtlas::Measure(std::string_view text) const {
    float width = 0;
    for (size_t at = 0; at < text.size();) width += GlyphOf(NextCodepoint(text, at)).advance;
    return width;
}

std::vector<FontAtlas::Line> FontAtlas::BreakLines(std::string_view text, float maxWidth) const {
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        // Words are added while they fit; the line breaks at the last space before the overflow.
        while (Measure(paragraph) > maxWidth) {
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

std::vector<FontAtlas::Quad> FontAtlas::LayOutLine(std::string_view text, Vector2 origin) const {
    std::vector<Quad> quads;
    float pen = origin.x;
    for (size_t at = 0; at < text.size();) {
        const size_t offset = at;
        const Glyph& g = GlyphOf(NextCodepoint(text, at));
        const float w = g.u1 - g.u0;
        const float h = g.v1 - g.v0;
        if (w > 0 && h > 0) {
            const float left = std::round(pen + g.xOffset);
            const float top = std::round(origin.y - g.yOffset);
            quads.push_back({offset,
                             Rect{left, top - h, w, h},
                             {g.u0 / width_, g.v0 / height_},
                             {g.u1 / width_, g.v1 / height_}});
        }
        pen += g.advance;
    }
    return quads;
}

}  // namespace engine
