/*
 * Does the pixel work behind the generated pictures: resampling, compositing, filling shapes and
 * encoding PNGs, on RGBA pixels whose colours are not premultiplied. The shape methods, the
 * gradient aside, hand FillShape a bounding box and a test for whether a point is inside; it works
 * out how much of a pixel is covered and passes that to Blend, which Draw uses too. At does not
 * check its coordinates, so the code here clips to the picture before calling it.
 */
#include "tools/letters/Picture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "tools/letters/Files.h"

namespace letters {

namespace {

// Samples per pixel side where a shape's edge crosses a pixel, for smooth edges.
constexpr int kSamples = 4;
// Low compression: the files stay small enough and the build writes them several times faster.
constexpr int kPngCompression = 2;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

float Square(float v) {
    return v * v;
}

bool WithinDistance(float x, float y, float cx, float cy, float radius) {
    return Square(x - cx) + Square(y - cy) <= Square(radius);
}

// Projects the point onto the segment and holds the result between its ends, which is what rounds
// them: for (0, 0) to (10, 0) and the point (13, 4), t is cut from 1.3 to 1 and the distance is 5,
// taken from (10, 0). A segment of no length acts as a disc.
bool NearSegment(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0f, 1.0f) : 0;
    return WithinDistance(px, py, x0 + t * dx, y0 + t * dy, radius);
}

// The encoder may call this several times for one picture, so it has to append to the vector
// behind the context pointer.
void AppendPng(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Picture::Picture(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

// Premultiplied while interpolating, so transparent pixels do not darken the edges.
Picture Picture::Scaled(int width, int height) const {
    Picture out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Maps pixel centres to pixel centres: from 4 pixels to 2, target 0 reads at 0.5 * 4 /
            // 2 - 0.5 = 0.5, halfway between source pixels 0 and 1. The clamp keeps an
            // enlargement's border reads inside the source.
            const float sx =
                std::clamp((static_cast<float>(x) + 0.5f) * width_ / width - 0.5f, 0.0f, width_ - 1.0f);
            const float sy =
                std::clamp((static_cast<float>(y) + 0.5f) * height_ / height - 0.5f, 0.0f, height_ - 1.0f);
            const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
            const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
            const float fx = sx - x0, fy = sy - y0;
            float sum[4] = {0, 0, 0, 0};
            const auto add = [&](int px, int py, float w) {
                const Rgba p = At(px, py);
                const float a = p.a / 255.0f * w;
                sum[0] += p.r * a;
                sum[1] += p.g * a;
                sum[2] += p.b * a;
                sum[3] += a;
            };
            add(x0, y0, (1 - fx) * (1 - fy));
            add(x1, y0, fx * (1 - fy));
            add(x0, y1, (1 - fx) * fy);
            add(x1, y1, fx * fy);
            Rgba& o = out.At(x, y);
            // With no opacity gathered the pixel stays transparent, and the division below never
            // meets a zero.
            if (sum[3] <= 0) continue;
            o = {ToByte(sum[0] / sum[3]), ToByte(sum[1] / sum[3]), ToByte(sum[2] / sum[3]),
                 ToByte(sum[3] * 255)};
        }
    return out;
}

void Picture::Draw(const Picture& top, int x, int y) {
    for (int ty = 0; ty < top.height_; ++ty)
        for (int tx = 0; tx < top.width_; ++tx) {
            const int px = x + tx, py = y + ty;
            if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            const Rgba c = top.At(tx, ty);
            Blend(px, py, {c.r, c.g, c.b, 255}, c.a / 255.0f);
        }
}

Picture Picture::Cut(int x, int y, int width, int height) const {
    Picture out(width, height);
    for (int oy = 0; oy < height; ++oy)
        for (int ox = 0; ox < width; ++ox) {
            const int px = x + ox, py = y + oy;
            if (px >= 0 && py >= 0 && px < width_ && py < height_) out.At(ox, oy) = At(px, py);
        }
    return out;
}

// Source-over for colours that are not premultiplied, hence the division by the resulting opacity.
// Over a transparent pixel the new colour arrives unchanged with opacity a; over an opaque one the
// opacity stays 1 and the colours mix. The early return also keeps outA above zero.
void Picture::Blend(int x, int y, Rgba colour, float coverage) {
    const float a = colour.a / 255.0f * coverage;
    if (a <= 0) return;
    Rgba& d = At(x, y);
    const float da = d.a / 255.0f;
    const float outA = a + da * (1 - a);
    const auto channel = [&](uint8_t s, uint8_t t) { return ToByte((s * a + t * da * (1 - a)) / outA); };
    d = {channel(colour.r, d.r), channel(colour.g, d.g), channel(colour.b, d.b), ToByte(outA * 255)};
}

// The box must enclose the whole shape, since pixels beyond it are never tested. The test receives
// positions in pixel units, where pixel (x, y) spans x to x + 1 and y to y + 1.
template <class Inside>
void Picture::FillShape(float x0, float y0, float x1, float y1, Rgba colour, Inside inside) {
    const int left = std::max(0, static_cast<int>(std::floor(x0))),
              right = std::min(width_, static_cast<int>(std::ceil(x1)));
    const int top = std::max(0, static_cast<int>(std::floor(y0))),
              bottom = std::min(height_, static_cast<int>(std::ceil(y1)));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // A pixel whose corners are all inside is covered, one whose corners are all outside is (for
            // shapes wider than a pixel, almost always) missed; only the edge's pixels are sampled.
            const int corners =
                inside(x, y) + inside(x + 1.0f, y) + inside(x, y + 1.0f) + inside(x + 1.0f, y + 1.0f);
            if (corners == 4) {
                Blend(x, y, colour, 1);
                continue;
            }
            if (corners == 0 && !inside(x + 0.5f, y + 0.5f)) continue;
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++hits;
            // The share of samples hit becomes the coverage: a rectangle ending at x = 2.5 takes
            // two of the four sample columns in pixel 2, so 8 / 16 = 0.5.
            if (hits) Blend(x, y, colour, static_cast<float>(hits) / (kSamples * kSamples));
        }
}

void Picture::FillRect(float x0, float y0, float x1, float y1, Rgba colour) {
    FillShape(x0, y0, x1, y1, colour,
              [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
}

// Measures from the nearest point of the rectangle shrunk by the radius, so only the corners are
// rounded. The radius must not exceed half the shorter side, or the clamp's bounds would cross.
void Picture::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, Rgba colour) {
    FillShape(x0, y0, x1, y1, colour, [&](float x, float y) {
        const float cx = std::clamp(x, x0 + radius, x1 - radius),
                    cy = std::clamp(y, y0 + radius, y1 - radius);
        return WithinDistance(x, y, cx, cy, radius);
    });
}

void Picture::FillCircle(float cx, float cy, float radius, Rgba colour) {
    FillShape(cx - radius, cy - radius, cx + radius, cy + radius, colour,
              [&](float x, float y) { return WithinDistance(x, y, cx, cy, radius); });
}

void Picture::FillLine(float x0, float y0, float x1, float y1, float thickness, Rgba colour) {
    const float r = thickness / 2;
    FillShape(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, colour,
              [&](float x, float y) { return NearSegment(x, y, x0, y0, x1, y1, r); });
}

void Picture::FillPolygon(const std::vector<float>& corners, Rgba colour) {
    const size_t n = corners.size() / 2;
    if (n < 3) return;
    float x0 = corners[0], x1 = corners[0], y0 = corners[1], y1 = corners[1];
    for (size_t i = 0; i < n; ++i) {
        x0 = std::min(x0, corners[2 * i]), x1 = std::max(x1, corners[2 * i]);
        y0 = std::min(y0, corners[2 * i + 1]), y1 = std::max(y1, corners[2 * i + 1]);
    }
    FillShape(x0, y0, x1, y1, colour, [&](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = corners[2 * i], yi = corners[2 * i + 1], xj = corners[2 * j], yj = corners[2 * j + 1];
            // Counts the edges crossed to the right of the point; an odd count is inside.
            // Comparing both ends with the same strict test counts a shared corner once and skips
            // level edges, so yj - yi is never zero here. In the triangle (0, 0), (18, 0), (0,
            // 18), the point (4, 4) crosses only the slanted edge, at x = 14.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    });
}

// Replaces the pixels, opacity included, where the shapes blend over them. The last row gets
// exactly the bottom colour, and a picture one row high gets the top one.
void Picture::FillVerticalGradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < height_; ++y) {
        const float t = height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0;
        const Rgba c{ToByte(Lerp(top.r, bottom.r, t)), ToByte(Lerp(top.g, bottom.g, t)),
                     ToByte(Lerp(top.b, bottom.b, t)), ToByte(Lerp(top.a, bottom.a, t))};
        for (int x = 0; x < width_; ++x) At(x, y) = c;
    }
}

bool Picture::SavePng(const std::string& path, std::string& error) const {
    std::vector<uint8_t> png;
    stbi_write_png_compression_level = kPngCompression;
    // The pixels are handed over as raw bytes, so Rgba must stay four bytes in the order r, g, b,
    // a; the last argument is a row's length in bytes.
    if (!stbi_write_png_to_func(&AppendPng, &png, width_, height_, 4, pixels_.data(), width_ * 4)) {
        error = path + ": cannot encode the picture";
        return false;
    }
    return WriteIfChanged(path, std::string(png.begin(), png.end()), error);
}

}  // namespace letters
