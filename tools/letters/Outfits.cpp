#include "tools/letters/Outfits.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/letters/Picture.h"
#include "tools/letters/Writer.h"

namespace letters {

namespace {

// The texture wraps once round the body: u 0 and 1 are its front, 0.5 its back; v runs down.
constexpr int kTextureWidth = 128;
constexpr int kTextureHeight = 64;
constexpr int kButtonSize = 160;

// Pale blue pyjamas with white stripes and little yellow stars.
Picture DrawPyjamas() {
    Picture p(kTextureWidth, kTextureHeight, {150, 190, 240, 255});
    for (int stripe = 0; stripe < 4; ++stripe) {
        const float y = 6.0f + stripe * 16.0f;
        p.FillRect(0, y, kTextureWidth, y + 5, {250, 250, 255, 255});
    }
    for (int star = 0; star < 8; ++star)
        p.FillCircle(8.0f + star * 16.0f, 14.0f + (star % 2) * 16.0f, 3, {255, 220, 80, 255});
    return p;
}

// The school uniform: a navy jumper over a white collar, a red tie down the front, on both edges of the
// texture so that it meets in the middle of the chest.
Picture DrawUniform() {
    Picture p(kTextureWidth, kTextureHeight, {40, 55, 120, 255});
    const float w = kTextureWidth;
    p.FillPolygon({0, 0, 18, 0, 0, 18}, {250, 250, 250, 255});
    p.FillPolygon({w, 0, w - 18, 0, w, 18}, {250, 250, 250, 255});
    p.FillRect(0, 0, 6, 44, {210, 40, 40, 255});
    p.FillRect(w - 6, 0, w, 44, {210, 40, 40, 255});
    p.FillCircle(w * 0.25f, 34, 5, {240, 200, 60, 255});  // the school's badge, each side
    p.FillCircle(w * 0.75f, 34, 5, {240, 200, 60, 255});
    p.FillRect(0, 58, w, 64, {30, 40, 95, 255});  // the jumper's ribbed hem
    return p;
}

// A sunny swimsuit: yellow with orange spots.
Picture DrawSwimsuit() {
    Picture p(kTextureWidth, kTextureHeight, {255, 215, 60, 255});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col)
            p.FillCircle(10.0f + col * 22.0f + (row % 2) * 11.0f, 10.0f + row * 21.0f, 5, {245, 120, 40, 255});
    return p;
}

// A T-shirt's outline on a square, corners as x, y pairs in units of the square's side.
constexpr std::array<float, 20> kShirt = {0.30f, 0.10f, 0.42f, 0.16f, 0.58f, 0.16f, 0.70f, 0.10f, 0.95f, 0.30f,
                                          0.82f, 0.44f, 0.74f, 0.38f, 0.74f, 0.92f, 0.26f, 0.92f, 0.26f, 0.38f};

// The front of the outfit cut out as a T-shirt on a cream plate.
Picture DrawButton(const Picture& pattern) {
    const float s = kButtonSize;
    std::vector<float> corners;
    for (float c : kShirt) corners.push_back(c * s);
    corners.insert(corners.end(), {0.18f * s, 0.44f * s, 0.05f * s, 0.30f * s});
    Picture mask(kButtonSize, kButtonSize);
    mask.FillPolygon(corners, {255, 255, 255, 255});
    // The front half of the body, its middle in the middle, at the texture's own proportions.
    const int half = kTextureHeight;
    Picture front(half, kTextureHeight);
    for (int y = 0; y < kTextureHeight; ++y)
        for (int x = 0; x < half; ++x) front.At(x, y) = pattern.At((x - half / 2 + kTextureWidth) % kTextureWidth, y);
    const Picture scaled = front.Scaled(kButtonSize, kButtonSize);
    Picture shirt(kButtonSize, kButtonSize);
    for (int y = 0; y < kButtonSize; ++y)
        for (int x = 0; x < kButtonSize; ++x) {
            Rgba c = scaled.At(x, y);
            c.a = mask.At(x, y).a;
            shirt.At(x, y) = c;
        }
    Picture out(kButtonSize, kButtonSize);
    out.FillRoundedRect(0, 0, s, s, s * 0.2f, {255, 244, 222, 255});
    out.Draw(shirt, 0, 0);
    return out;
}

struct Outfit {
    std::string_view name;
    Picture (*draw)();
};

}  // namespace

void GenerateOutfits(Writer& out) {
    for (const Outfit& outfit : {Outfit{"pyjamas", DrawPyjamas}, Outfit{"uniform", DrawUniform},
                                 Outfit{"swimsuit", DrawSwimsuit}}) {
        const std::string name(outfit.name);
        const Picture pattern = outfit.draw();
        out.Sprite("outfits/" + name, pattern, kTextureWidth, kTextureHeight, "The " + name + " body texture");
        out.Sprite("outfits/" + name + "_button", DrawButton(pattern), kButtonSize, kButtonSize,
                   "The " + name + " button's picture");
    }
}

}  // namespace letters
