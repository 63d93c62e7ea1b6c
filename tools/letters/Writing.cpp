#include "tools/letters/Writing.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "tools/letters/Hershey.h"
#include "tools/letters/Picture.h"
#include "tools/letters/Strokes.h"
#include "tools/letters/Writer.h"

namespace letters {

namespace {

// Canvas units per font unit. The font's capitals stand from -12 to the baseline at 9, small letters
// from -5 (ascenders -12), descenders reach 16; the panel is centred on 2.
constexpr float kUnit = 16;
constexpr float kMiddle = 2;
constexpr float kCapTop = -12, kWaist = -5, kBaseline = 9, kDescender = 16;
constexpr int kPanelWidth = 900;
constexpr int kPanelHeight = 528;
constexpr float kGap = 10;         // font units between the capital and the small letter
constexpr float kCurveStep = 1.5;  // font units: the strokes' curves are about this long
constexpr float kSegment = 30;     // canvas units: the length of a traced segment
constexpr float kGuideThickness = 46;
// The guide is drawn at half the panel's size and shown stretched: its strokes are pale and wide.
constexpr float kGuideScale = 0.5f;

// Where the font's stroke order differs from the one children are taught: the listed strokes first, in
// that order, then any others as the font has them.
struct Order {
    char letter;
    std::array<int, 3> first;
};
constexpr std::array<Order, 7> kOrders = {{
    {'Z', {1, 0, 2}},  // the top bar, the slant, the bottom bar
    {'a', {1, 0, -1}},  // the round part, then the stem
    {'d', {1, 0, -1}},
    {'g', {1, 0, -1}},
    {'q', {1, 0, -1}},
    {'i', {1, 0, -1}},  // the stem, then the dot
    {'j', {1, 0, -1}},
}};

std::vector<std::vector<Point>> InWritingOrder(char letter, const HersheyGlyph& glyph) {
    std::vector<std::vector<Point>> strokes;
    std::vector<bool> taken(glyph.strokes.size());
    for (const Order& o : kOrders)
        if (o.letter == letter)
            for (int i : o.first)
                if (i >= 0 && static_cast<size_t>(i) < glyph.strokes.size()) {
                    strokes.push_back(glyph.strokes[static_cast<size_t>(i)]);
                    taken[static_cast<size_t>(i)] = true;
                }
    for (size_t i = 0; i < glyph.strokes.size(); ++i)
        if (!taken[i]) strokes.push_back(glyph.strokes[i]);
    return strokes;
}

struct Placed {
    std::vector<BezierStroke> strokes;  ///< in panel units, y up, origin at the panel's centre
};

std::pair<float, float> Extent(const HersheyGlyph& glyph) {
    float lo = 1e9f, hi = -1e9f;
    for (const auto& s : glyph.strokes)
        for (Point p : s) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    return {lo, hi};
}

Point ToPanel(Point font, float shiftX) {
    return {(font.x + shiftX) * kUnit, (kMiddle - font.y) * kUnit};
}

Placed Place(char letter, const HersheyGlyph& glyph, float shiftX) {
    Placed placed;
    for (const std::vector<Point>& stroke : InWritingOrder(letter, glyph)) {
        BezierStroke b = ToBezier(stroke, kCurveStep);
        for (Point& p : b.points) p = ToPanel(p, shiftX);
        b.length *= kUnit;
        placed.strokes.push_back(std::move(b));
    }
    return placed;
}

// A stroke that does not close has a point at each end (the last with a segment of no length).
int Frequency(const BezierStroke& stroke) {
    const int pieces = static_cast<int>(std::lround(stroke.length / kSegment));
    return stroke.loop ? std::max(3, pieces) : std::max(1, pieces) + 1;
}

// Picture pixels from the top left for a point of the panel.
Point ToPicture(Point p) {
    return {(p.x + kPanelWidth / 2.0f) * kGuideScale, (kPanelHeight / 2.0f - p.y) * kGuideScale};
}

void DrawStroke(Picture& picture, const BezierStroke& stroke, float thickness, Rgba colour) {
    const int samples = std::max(8, static_cast<int>(stroke.length / 12));
    Point last = ToPicture(stroke.At(0));
    picture.FillCircle(last.x, last.y, thickness / 2, colour);
    for (int i = 1; i <= samples; ++i) {
        const Point p = ToPicture(stroke.At(static_cast<float>(i) / static_cast<float>(samples)));
        picture.FillLine(last.x, last.y, p.x, p.y, thickness, colour);
        last = p;
    }
}

std::string Number(float v) {
    std::string s = fmt::format("{:.1f}", v);
    if (s == "-0.0") s = "0.0";
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// The writing paper (the capitals' top, the small letters' waist dashed, the baseline, the descenders'
// line faint) and the letters as wide pale strokes.
Picture Guide(const std::vector<Placed>& letters) {
    const int width = static_cast<int>(kPanelWidth * kGuideScale), height = static_cast<int>(kPanelHeight * kGuideScale);
    Picture picture(width, height);
    const auto rule = [&](float fontY, float thickness, Rgba colour, bool dashed) {
        const float y = ToPicture({0, (kMiddle - fontY) * kUnit}).y;
        const float left = 10, right = static_cast<float>(width) - 10;
        for (float x = left; x < right; x += dashed ? 18 : right) {
            const float end = dashed ? std::min(x + 10, right) : right;
            picture.FillLine(x, y, end, y, thickness, colour);
        }
    };
    rule(kCapTop, 1.5f, {120, 160, 225, 200}, false);
    rule(kWaist, 1.5f, {150, 180, 235, 200}, true);
    rule(kBaseline, 2.5f, {90, 130, 210, 230}, false);
    rule(kDescender, 1, {170, 190, 235, 150}, false);
    for (const Placed& letter : letters)
        for (const BezierStroke& s : letter.strokes)
            DrawStroke(picture, s, kGuideThickness * kGuideScale, {215, 222, 240, 255});
    return picture;
}

// A numbered green dot a little before the start of each stroke, so that a child sees where each one
// begins and in which order.
std::string StartsYaml(const Placed& letter, int firstNumber) {
    std::string out;
    for (size_t k = 0; k < letter.strokes.size(); ++k) {
        const BezierStroke& s = letter.strokes[k];
        const Point start = s.At(0), ahead = s.At(std::min(1.0f, 12 / std::max(s.length, 12.0f)));
        Point back = start - ahead;
        const float length = back.Length();
        back = length > 0 ? back * (1 / length) : Point{-1, 0};
        const Point at = start + back * 42;
        out += fmt::format(
            "          - name: Start {0}\n"
            "            components:\n"
            "              - {{type: UIRect, anchoredPosition: [{1}, {2}], sizeDelta: [36, 36]}}\n"
            "              - {{type: Image, sprite: {{asset: letters/icons/dot}}, color: [0.24, 0.67, 0.35, 1], "
            "raycastTarget: false}}\n"
            "            children:\n"
            "              - {{name: Number, components: [{{type: UIRect, sizeDelta: [36, 36]}}, {{type: TextField, "
            "text: \"{0}\", fontSize: 26, alignment: MiddleCenter, color: [1, 1, 1, 1], raycastTarget: false}}]}}\n",
            firstNumber + static_cast<int>(k), Number(at.x), Number(at.y));
    }
    return out;
}

std::string StrokeYaml(const BezierStroke& stroke, int number) {
    std::string points, modes;
    for (Point p : stroke.points) points += fmt::format("{}[{}, {}, 0]", points.empty() ? "" : ", ", Number(p.x), Number(p.y));
    for (JointMode m : stroke.modes) modes += fmt::format("{}{}", modes.empty() ? "" : ", ", m == JointMode::Free ? "Free" : "Aligned");
    return fmt::format(
        "          - name: Stroke {}\n"
        "            components:\n"
        "              - type: BezierSpline\n"
        "                loop: {}\n"
        "                frequency: {}\n"
        "                modes: [{}]\n"
        "                points: [{}]\n",
        number, stroke.loop ? "true" : "false", Frequency(stroke), modes, points);
}

std::string PanelYaml(char capital, const Placed& big, const Placed& small) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(capital)));
    std::string strokes[2];
    for (int which = 0; which < 2; ++which) {
        const Placed& p = which == 0 ? big : small;
        for (size_t k = 0; k < p.strokes.size(); ++k) strokes[which] += StrokeYaml(p.strokes[k], static_cast<int>(k) + 1);
    }
    return fmt::format(
        "  - name: {0}\n"
        "    id: {0}\n"
        "    active: false\n"
        "    components:\n"
        "      - {{type: UIRect, sizeDelta: [{2}, {3}]}}\n"
        "      - {{type: WritePanel}}\n"
        "    children:\n"
        "      - name: Guide\n"
        "        components:\n"
        "          - {{type: UIRect, sizeDelta: [{2}, {3}]}}\n"
        "          - {{type: Image, sprite: {{asset: letters/writing/{1}}}, raycastTarget: false}}\n"
        "      # The letter's name, said as the panel shows.\n"
        "      - name: Name\n"
        "        components:\n"
        "          - {{type: UIRect, anchoredPosition: [{4}, {5}], sizeDelta: [110, 90]}}\n"
        "          - {{type: TextField, text: \"{0}\", fontSize: 64, alignment: MiddleCenter, color: [0.2, 0.45, 0.95, 1], "
        "font: {{asset: fonts/letters}}, raycastTarget: false}}\n"
        "          - {{type: SpeakText}}\n"
        "      - name: Starts\n"
        "        children:\n"
        "{8}"
        "      - name: Capital\n"
        "        children:\n"
        "{6}"
        "      - name: Small\n"
        "        children:\n"
        "{7}",
        capital, l, kPanelWidth, kPanelHeight, -kPanelWidth / 2 + 40, kPanelHeight / 2 - 30, strokes[0], strokes[1],
        StartsYaml(big, 1) + StartsYaml(small, 1));
}

}  // namespace

void GenerateWriting(const std::string& strokeFont, Writer& out) {
    std::vector<HersheyGlyph> font;
    std::string error;
    if (!ReadHersheyFont(strokeFont, font, error)) return out.Fail(error);
    const auto glyph = [&](char c) -> const HersheyGlyph* {
        const auto i = static_cast<size_t>(c - ' ');
        return i < font.size() ? &font[i] : nullptr;
    };
    if (!glyph('z')) return out.Fail(fmt::format("{}: fewer glyphs than the ASCII letters", strokeFont));
    std::string panels;
    for (char capital = 'A'; capital <= 'Z'; ++capital) {
        const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(capital)));
        const HersheyGlyph& big = *glyph(capital);
        const HersheyGlyph& small = *glyph(l);
        const auto [bigLo, bigHi] = Extent(big);
        const auto [smallLo, smallHi] = Extent(small);
        const float total = (bigHi - bigLo) + kGap + (smallHi - smallLo);
        const Placed placedBig = Place(capital, big, -bigLo - total / 2);
        const Placed placedSmall = Place(l, small, -smallLo + (bigHi - bigLo) + kGap - total / 2);
        out.Sprite(fmt::format("writing/{}", l), Guide({placedBig, placedSmall}), kPanelWidth, kPanelHeight,
                   fmt::format("The writing guide of {}{}", capital, l));
        panels += PanelYaml(capital, placedBig, placedSmall);
    }
    out.Template("LetterStrokes",
                 fmt::format("# The writing panels of A to Z, one inactive panel per letter, named by it: the capital\n"
                             "# and the small letter, their strokes in writing order over a guide picture. The strokes\n"
                             "# are the Hershey fonts' (Debian's hershey-fonts-data): the Hershey Fonts were originally\n"
                             "# created by Dr. A. V. Hershey while working at the U. S. National Bureau of Standards;\n"
                             "# the format of the font data was originally created by James Hurt, Cognition, Inc. {}\n"
                             "template: LetterStrokes\nobjects:\n"
                             "  - name: LetterStrokes\n    components:\n      - {{type: UIRect, sizeDelta: [{}, {}]}}\n"
                             "    children:\n{}",
                             kGeneratedNote, kPanelWidth, kPanelHeight, Indent(panels)));
}

}  // namespace letters
