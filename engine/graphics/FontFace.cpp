/*
 * Opens a font with FreeType and draws single characters as RGBA images at a wanted pixel size.
 * FromFile reads the bytes and FromBytes opens them; the face keeps them, since FreeType goes on
 * reading that memory while the face is open. The metrics and Draw first call UseSize, which
 * selects a size and sets scale_, the factor from the selected size to the wanted one. Draw then
 * converts the glyph's bitmap to premultiplied colour, scales it if needed and divides the alpha
 * out last.
 */
#include "engine/graphics/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/DataFile.h"

namespace engine {
namespace {

// FreeType's own table of error texts (its library may be built without FT_Error_String's).
#undef FTERRORS_H_
// These macros shape the error header included below into the initialiser of kErrors: each error
// becomes a row of code and text, and the end macro supplies the closing brace and semicolon.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
    }                     \
    ;
const struct {
    int code;
    const char* text;
} kErrors[] =
#include FT_ERRORS_H

    std::string Reason(FT_Error error) {
    for (const auto& e : kErrors)
        if (e.code == error) return e.text;
    return fmt::format("FreeType error {}", error);
}

// A glyph bitmap as premultiplied red, green, blue, alpha, so that scaling averages colours correctly.
struct Premultiplied {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Gray coverage, one-bit coverage and premultiplied BGRA (colour strikes); other modes are not drawn.
bool ReadBitmap(const FT_Bitmap& bitmap, Premultiplied& out) {
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    // An empty bitmap, such as a space may have, gives an empty image and still counts as read, so
    // its advance is kept.
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
    const size_t stride = static_cast<size_t>(std::abs(bitmap.pitch));
    for (int y = 0; y < out.height; ++y) {
        // The pitch's sign says whether rows are stored top first or bottom first.
        const size_t row = static_cast<size_t>(bitmap.pitch >= 0 ? y : out.height - 1 - y);
        const uint8_t* in = bitmap.buffer + row * stride;
        uint8_t* px = out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4;
        for (int x = 0; x < out.width; ++x, px += 4) {
            switch (bitmap.pixel_mode) {
                case FT_PIXEL_MODE_GRAY: {
                    // Gray values run from 0 to one below the number of levels: with 5 levels, 2
                    // becomes 2 * 255 / 4 = 127. At least 2 levels are assumed so that the divisor
                    // can't be 0.
                    const int levels = std::max(2, static_cast<int>(bitmap.num_grays));
                    const auto c = static_cast<uint8_t>(std::min(255, in[x] * 255 / (levels - 1)));
                    px[0] = px[1] = px[2] = px[3] = c;
                    break;
                }
                case FT_PIXEL_MODE_MONO:
                    // Eight pixels share a byte, the leftmost in the highest bit: x = 10 reads
                    // byte 1 shifted right by 5.
                    px[0] = px[1] = px[2] = px[3] = (in[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                    break;
                case FT_PIXEL_MODE_BGRA:
                    // Only the channel order changes, since these colours are premultiplied
                    // already.
                    px[0] = in[x * 4 + 2];
                    px[1] = in[x * 4 + 1];
                    px[2] = in[x * 4 + 0];
                    px[3] = in[x * 4 + 3];
                    break;
                default:
                    return false;
            }
        }
    }
    return true;
}

// Each pixel of the result averages the source pixels under it (one of them when enlarging).
Premultiplied Scaled(const Premultiplied& in, float scale) {
    Premultiplied out;
    out.width = std::max(1, static_cast<int>(std::lround(in.width * scale)));
    out.height = std::max(1, static_cast<int>(std::lround(in.height * scale)));
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // Gives the half-open range of source pixels under one result pixel, with at least one in it
    // so that the average has a divisor. At scale 0.5 pixel 3 covers 6 and 7; at scale 2 pixel 6
    // would start and end at 3, so its end is raised to 4.
    const auto span = [scale](int at, int limit) {
        const int first = std::min(limit - 1, static_cast<int>(at / scale));
        const int last = std::clamp(static_cast<int>((at + 1) / scale), first + 1, limit);
        return std::pair{first, last};
    };
    for (int y = 0; y < out.height; ++y) {
        const auto [y0, y1] = span(y, in.height);
        for (int x = 0; x < out.width; ++x) {
            const auto [x0, x1] = span(x, in.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += in.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(in.width) +
                                           static_cast<size_t>(sx)) *
                                              4 +
                                          static_cast<size_t>(c)];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) *
                             4 +
                         static_cast<size_t>(c)] = static_cast<uint8_t>(sum[c] / count);
        }
    }
    return out;
}

// Returns to straight alpha: a channel of 64 at alpha 128 becomes 127. Alpha 0 gives black instead
// of a division by zero, and the cap covers a channel larger than its alpha.
void Unpremultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, rgba[i + c] * 255u / a));
    }
}

// Metrics of a broken font could be anything; text stays laid out within sane bounds.
float Bounded(float value, int pixelSize) {
    const float limit = 4.0f * static_cast<float>(pixelSize);
    return std::isfinite(value) ? std::clamp(value, 0.0f, limit) : 0.0f;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::FromFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadDataFile(path, kMaxFileBytes, bytes, error)) return nullptr;
    return FromBytes(std::move(bytes), error);
}

// Every failure sets the error and returns null; the partly built face is then destroyed, and its
// destructor releases what was opened. That is why a failed handle is set back to null.
std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<uint8_t> bytes, std::string& error) {
    std::unique_ptr<FontFace> face(new FontFace());
    face->bytes_ = std::move(bytes);
    if (const FT_Error e = FT_Init_FreeType(&face->library_)) {
        face->library_ = nullptr;
        error = "FreeType cannot start: " + Reason(e);
        return nullptr;
    }
    if (const FT_Error e = FT_New_Memory_Face(face->library_, face->bytes_.data(),
                                              static_cast<FT_Long>(face->bytes_.size()), 0, &face->face_)) {
        face->face_ = nullptr;
        error = "not a font FreeType can read (" + Reason(e) + ")";
        return nullptr;
    }
    // UseSize needs either outlines or a bitmap strike to select from.
    if (!FT_IS_SCALABLE(face->face_) && face->face_->num_fixed_sizes <= 0) {
        error = "the font has neither outlines nor bitmap sizes";
        return nullptr;
    }
    // Characters are looked up by code point, so a face opened without a selected map must at
    // least offer a Unicode one.
    if (!face->face_->charmap && FT_Select_Charmap(face->face_, FT_ENCODING_UNICODE) != 0) {
        error = "the font has no Unicode character map";
        return nullptr;
    }
    return face;
}

FontFace::~FontFace() {
    // The face must be closed before the library that owns it; the font bytes are freed after
    // both, when the members are destroyed.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool FontFace::HasGlyph(uint32_t codepoint) const {
    // Index 0 is FreeType's answer for a character the font lacks.
    return FT_Get_Char_Index(face_, codepoint) != 0;
}

// Outline fonts are set to the size itself; bitmap fonts use the smallest strike at least that large
// (else the largest) and are scaled from it.
bool FontFace::UseSize(int pixelSize) {
    if (size_ == pixelSize) return true;
    // Cleared until the switch succeeds, so that after a failure the next call tries again instead
    // of taking the old size as selected.
    size_ = 0;
    if (FT_IS_SCALABLE(face_)) {
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        scale_ = 1;
    } else {
        int best = -1;
        float bestPpem = 0;
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
            const float ppem = static_cast<float>(face_->available_sizes[i].y_ppem) / 64.0f;
            // Sizes are in 64ths of a pixel; strikes below one pixel are skipped, which also keeps
            // zero out of the division for scale_.
            if (ppem < 1) continue;
            // While the best strike is too small a larger one wins; after that only a smaller one
            // that still suffices does. With strikes 16, 32 and 64, size 24 picks 32 and scales by
            // 0.75, while size 100 picks 64 and scales by 1.5625.
            const bool better =
                best < 0 || (bestPpem < pixelSize ? ppem > bestPpem : ppem >= pixelSize && ppem < bestPpem);
            if (better) {
                best = i;
                bestPpem = ppem;
            }
        }
        if (best < 0 || FT_Select_Size(face_, best) != 0) return false;
        scale_ = static_cast<float>(pixelSize) / bestPpem;
    }
    size_ = pixelSize;
    return true;
}

float FontFace::Ascent(int pixelSize) {
    // When no size can be selected, a typical share of the pixel size stands in, so layout still
    // gets a usable number.
    if (!UseSize(pixelSize)) return 0.8f * static_cast<float>(pixelSize);
    return Bounded(static_cast<float>(face_->size->metrics.ascender) / 64.0f * scale_, pixelSize);
}

float FontFace::LineHeight(int pixelSize) {
    if (!UseSize(pixelSize)) return 1.2f * static_cast<float>(pixelSize);
    const float height = Bounded(static_cast<float>(face_->size->metrics.height) / 64.0f * scale_, pixelSize);
    // Lines are at least one pixel size apart, even if the font states a smaller height or an
    // unusable one that Bounded turned into 0.
    return std::max(height, static_cast<float>(pixelSize));
}

// The result is written only after the last check, so a false return leaves it untouched.
bool FontFace::Draw(uint32_t codepoint, int pixelSize, GlyphImage& out) {
    const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    if (index == 0 || !UseSize(pixelSize)) return false;
    FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;
    if (FT_HAS_COLOR(face_)) flags |= FT_LOAD_COLOR;
    if (FT_Load_Glyph(face_, index, flags) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The side limit is tested before the pixels are copied, and again with the scale applied,
    // because a small strike can grow past it.
    if (bitmap.width > kMaxGlyphSide || bitmap.rows > kMaxGlyphSide) return false;
    if (bitmap.width * scale_ > kMaxGlyphSide || bitmap.rows * scale_ > kMaxGlyphSide) return false;
    Premultiplied image;
    if (!ReadBitmap(bitmap, image)) return false;
    // An empty image is left alone, since Scaled makes at least one pixel and would have no source
    // to read.
    if (scale_ != 1 && image.width > 0 && image.height > 0) image = Scaled(image, scale_);
    Unpremultiply(image.rgba);
    out.width = image.width;
    out.height = image.height;
    out.rgba = std::move(image.rgba);
    out.colour = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
    const auto limit = static_cast<float>(kMaxGlyphSide);
    // Offsets may be negative, so they are limited on both sides, unlike the advance, which
    // Bounded keeps at zero or more.
    out.left = std::clamp(static_cast<float>(slot->bitmap_left) * scale_, -limit, limit);
    out.top = std::clamp(static_cast<float>(slot->bitmap_top) * scale_, -limit, limit);
    out.advance = Bounded(static_cast<float>(slot->advance.x) / 64.0f * scale_, pixelSize);
    return true;
}

}  // namespace engine
