/*
 * Draws pictures from filled shapes: two words, the button faces and the card backgrounds. No
 * function keeps state between calls, so the same arguments give the same picture. Positions are
 * fractions of the requested width and height, which lets a drawing follow its canvas. Shapes are
 * laid from back to front, later ones over earlier ones, so the order of the calls matters.
 */
#include "tools/letters/Drawings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace letters {

namespace {

constexpr std::array<Rgba, 7> kRainbow = {{{230, 50, 50, 255},
                                           {245, 140, 30, 255},
                                           {245, 205, 40, 255},
                                           {70, 180, 70, 255},
                                           {50, 140, 220, 255},
                                           {110, 80, 200, 255},
                                           {200, 80, 190, 255}}};

// Bars of falling length on two rails, and two mallets.
Picture Xylophone(int width, int height) {
    Picture p(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    p.FillLine(w * 0.10f, h * 0.30f, w * 0.90f, h * 0.42f, h * 0.05f, {120, 80, 40, 255});
    p.FillLine(w * 0.10f, h * 0.78f, w * 0.90f, h * 0.66f, h * 0.05f, {120, 80, 40, 255});
    constexpr int kBars = 6;
    for (int i = 0; i < kBars; ++i) {
        // A bar starts 0.13 of the width after the one before and loses 0.035 of the height at
        // both ends: bar 0 runs from 0.22 to 0.86 of the height, bar 5 from 0.395 to 0.685. Six
        // bars stay within the seven colours, so the index needs no wrap.
        const float x = w * (0.14f + 0.13f * i);
        const float shrink = h * 0.035f * i;
        p.FillRoundedRect(x, h * 0.22f + shrink, x + w * 0.10f, h * 0.86f - shrink, w * 0.025f, kRainbow[i]);
        p.FillCircle(x + w * 0.05f, h * 0.30f + shrink * 0.4f, w * 0.012f, {90, 90, 90, 255});
    }
    p.FillLine(w * 0.30f, h * 0.05f, w * 0.52f, h * 0.20f, w * 0.025f, {150, 110, 60, 255});
    p.FillCircle(w * 0.54f, h * 0.21f, w * 0.045f, {230, 50, 50, 255});
    p.FillLine(w * 0.88f, h * 0.06f, w * 0.70f, h * 0.19f, w * 0.025f, {150, 110, 60, 255});
    p.FillCircle(w * 0.68f, h * 0.20f, w * 0.045f, {50, 140, 220, 255});
    return p;
}

// A line zigging across in many short strokes, one rainbow colour each.
Picture Zigzag(int width, int height) {
    Picture p(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    constexpr int kStrokes = 10;
    // Ten strokes share 0.84 of the width, 0.084 each. Even strokes go down and odd ones up:
    // stroke 0 ends at 0.164 across and 0.64 down, where stroke 1 begins, so the line has no gaps.
    const float step = 0.84f / kStrokes;
    for (int i = 0; i < kStrokes; ++i) {
        const float x0 = w * (0.08f + step * i), x1 = w * (0.08f + step * (i + 1));
        const float y0 = h * (i % 2 == 0 ? 0.36f : 0.64f), y1 = h * (i % 2 == 0 ? 0.64f : 0.36f);
        p.FillLine(x0, y0, x1, y1, h * 0.08f, kRainbow[static_cast<size_t>(i) % kRainbow.size()]);
    }
    return p;
}

}  // namespace

// Names match exactly, in lower case. PictureOf recognises the empty result by its width of 0.
Picture DrawWord(std::string_view word, int width, int height) {
    if (word == "xylophone") return Xylophone(width, height);
    if (word == "zigzag") return Zigzag(width, height);
    return {};
}

Picture DrawPlate(int width, int height) {
    Picture p(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Both measures come from the shorter side, so the 128 by 128 and 640 by 128 faces get the
    // same corners, about 28 pixels, and the same lower edge, about 5.
    const float radius = std::min(w, h) * 0.22f, edge = std::min(w, h) * 0.04f;
    p.FillRoundedRect(0, edge, w, h, radius, {0, 0, 0, 60});  // a soft lower edge
    p.FillRoundedRect(0, 0, w, h - edge, radius, {255, 255, 255, 255});
    return p;
}

Picture DrawDisc(int size) {
    Picture p(size, size);
    const float r = static_cast<float>(size) / 2;
    // Shadow and face move apart by 0.04 of r and shrink to 0.96, so together they just fill the
    // square: at size 128 the face spans 0 to 122.88 downwards, the shadow 5.12 to 128.
    p.FillCircle(r, r + r * 0.04f, r * 0.96f, {0, 0, 0, 60});
    p.FillCircle(r, r - r * 0.04f, r * 0.96f, {255, 255, 255, 255});
    return p;
}

Picture DrawDot(int size) {
    Picture p(size, size);
    const float r = static_cast<float>(size) / 2;
    p.FillCircle(r, r, r - 1, {255, 255, 255, 255});
    return p;
}

Picture DrawBackground(int index, int width, int height) {
    Picture p(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // An index outside 1 to 3 gives the meadow, so a new background needs its own case as well as
    // a higher kBackgroundCount.
    switch (index) {
        case 1:  // a room: warm wall, a window, a rug on the floor
            p.FillVerticalGradient({255, 222, 190, 255}, {250, 190, 160, 255});
            p.FillRect(0, h * 0.72f, w, h, {190, 130, 90, 255});
            p.FillRoundedRect(w * 0.08f, h * 0.12f, w * 0.30f, h * 0.48f, h * 0.02f, {170, 220, 250, 255});
            p.FillRect(w * 0.185f, h * 0.12f, w * 0.195f, h * 0.48f, {255, 255, 255, 255});
            p.FillRoundedRect(w * 0.25f, h * 0.80f, w * 0.75f, h * 0.95f, h * 0.07f, {220, 90, 110, 255});
            break;
        case 2:  // under the sea: deep blue, bubbles, weed
            p.FillVerticalGradient({80, 180, 230, 255}, {10, 60, 140, 255});
            // The remainders scatter the bubbles without random numbers: bubble 13 wraps from
            // 2.319 to 0.319 across.
            for (int i = 0; i < 14; ++i)
                p.FillCircle(w * std::fmod(0.07f + 0.173f * i, 1.0f), h * std::fmod(0.13f + 0.29f * i, 0.9f),
                             h * (0.012f + 0.006f * (i % 3)), {220, 245, 255, 160});
            for (int i = 0; i < 6; ++i)
                p.FillLine(w * (0.05f + 0.18f * i), h, w * (0.07f + 0.18f * i), h * 0.72f, w * 0.015f,
                           {40, 160, 90, 255});
            // The sand comes last, to bury the feet of the weed.
            p.FillRect(0, h * 0.93f, w, h, {230, 205, 150, 255});
            break;
        case 3:  // the open sea: sky, sun, waves
            p.FillVerticalGradient({150, 210, 250, 255}, {210, 240, 255, 255});
            p.FillCircle(w * 0.82f, h * 0.18f, h * 0.09f, {255, 220, 80, 255});
            p.FillRect(0, h * 0.55f, w, h, {30, 110, 190, 255});
            // Thirteen circles, 1/12 of the width apart with a radius of 1/24, touch side by side
            // as wave crests.
            for (int i = 0; i <= 12; ++i)
                p.FillCircle(w * i / 12.0f, h * 0.56f, w / 24.0f, {60, 150, 220, 255});
            break;
        default:  // a meadow: sky, a green hill, flowers
            p.FillVerticalGradient({150, 210, 250, 255}, {225, 245, 255, 255});
            // Just the top of a huge circle shows: centre 2.1 less radius 1.45 puts the crest at
            // 0.65 of the height.
            p.FillCircle(w * 0.5f, h * 2.1f, h * 1.45f, {110, 190, 90, 255});
            for (int i = 0; i < 9; ++i)
                p.FillCircle(w * (0.06f + 0.11f * i), h * (0.82f + 0.04f * (i % 3)), h * 0.015f,
                             kRainbow[static_cast<size_t>(i) % kRainbow.size()]);
            break;
    }
    return p;
}

}  // namespace letters
