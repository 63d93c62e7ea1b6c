/*
 * Opens a colour font with FreeType and turns its glyphs into Pictures with straight alpha. Open
 * has to succeed before Glyph is called, since Glyph uses the face and the strike chosen there.
 * Failures come back as false with a message, and Glyph then leaves the output picture as it was.
 */
#include "tools/letters/EmojiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include <algorithm>

namespace letters {

EmojiFont::~EmojiFont() {
    // The face goes first: closing the library also frees its faces, so the other order would free
    // it twice.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool EmojiFont::Open(const std::string& file, std::string& error) {
    if (FT_Init_FreeType(&library_) != 0) {
        error = "FreeType does not start";
        return false;
    }
    if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
        error = fmt::format("{}: cannot be read as a font", file);
        return false;
    }
    if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0) != 0) {
        error = fmt::format("{}: has no picture strike", file);
        return false;
    }
    return true;
}

// The strike's pixels are premultiplied BGRA.
bool EmojiFont::Glyph(uint32_t codepoint, Picture& out, std::string& error) const {
    const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_COLOR) != 0 ||
        face_->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        error = fmt::format("the emoji font has no colour picture for U+{:04X}", codepoint);
        return false;
    }
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    out = Picture(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            // Rows are pitch bytes apart, which can be more than four times the width.
            const unsigned char* p = bitmap.buffer + y * bitmap.pitch + x * 4;
            const unsigned a = p[3];
            // Divides by alpha, rounding to nearest: 64 at alpha 128 gives 128. Alpha 0 gives 0
            // instead of a division by zero.
            const auto unpremultiply = [a](unsigned v) {
                return static_cast<uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
            };
            out.At(x, y) = {unpremultiply(p[2]), unpremultiply(p[1]), unpremultiply(p[0]),
                            static_cast<uint8_t>(a)};
        }
    return true;
}

}  // namespace letters
