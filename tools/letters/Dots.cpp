/*
 * Draws the join-the-dots pictures and writes them out as sprites together with one template that
 * lays out their dots. Designs lists the pictures in a square of 100 units; GenerateDots checks
 * the number and spacing of the dots in each, has Finished paint the picture and GroupYaml write
 * its group of dots, and wraps the groups in the template at the end. One list of points per
 * design serves as filled shape, outline, dot positions and tapping order, so moving a point
 * changes all of them. Design units become canvas units through P or kScale, and this must happen
 * exactly once per value.
 */
#include "tools/letters/Dots.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "tools/letters/Picture.h"
#include "tools/letters/Strokes.h"
#include "tools/letters/Writer.h"

namespace letters {

namespace {

// Designs are drawn in a square of 100 units, y downward, shown at kSide canvas units.
constexpr int kSide = 480;
// Canvas units per design unit, 4.8: the middle of a design, (50, 50), lands at (240, 240).
constexpr float kScale = kSide / 100.0f;
constexpr int kMostDots = 25;
// A dot's size in canvas units, and the least distance between two dots' centres, so that a finger
// meant for one never lands on another.
constexpr int kDotSize = 56;
// In design units this is 60 / 4.8 = 12.5. With dots 56 across, neighbours at the least distance
// still have 4 units between their edges.
constexpr float kLeastGap = 60;

// One picture. The name is used for the sprite's path and, capitalised, for the group in the
// template, so it must be unique and must not be "free" or "joined", which are the sprites of the
// dots themselves.
struct Design {
    const char* name;
    std::vector<Point> dots;  ///< in tapping order
    Rgba colour;
    /// What the finished picture has beyond its outline filled in its colour.
    std::function<void(Picture&)> details;
};

// Scales only; y still points down afterwards. The turn to the template's upward y happens in
// GroupYaml.
Point P(float x, float y) {
    return {x * kScale, y * kScale};
}

// Flattens the points into x, y, x, y and scales them on the way, so it must be given design
// units: points already put through P would be scaled twice.
std::vector<float> Corners(const std::vector<Point>& dots) {
    std::vector<float> out;
    for (Point d : dots) {
        const Point p = P(d.x, d.y);
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

// The thickness is in design units too: the outline's 1.1 becomes 5.28 on the canvas.
void Line(Picture& p, Point a, Point b, float thickness, Rgba c) {
    const Point pa = P(a.x, a.y), pb = P(b.x, b.y);
    p.FillLine(pa.x, pa.y, pb.x, pb.y, thickness * kScale, c);
}

void Circle(Picture& p, Point at, float radius, Rgba c) {
    const Point q = P(at.x, at.y);
    p.FillCircle(q.x, q.y, radius * kScale, c);
}

void Polygon(Picture& p, const std::vector<Point>& corners, Rgba c) {
    p.FillPolygon(Corners(corners), c);
}

// Spreads the points evenly over an arc with both ends included, hence the division by count - 1,
// which needs a count of at least 2. Angles start at the right and 90 is the top, because the sine
// is taken away from a y that points down; going from a larger to a smaller angle runs clockwise
// on screen. The umbrella's 7 points from 180 to 0 are 30 degrees apart and go from (8, 50) over
// the top to (92, 50).
std::vector<Point> Ring(Point centre, float rx, float ry, int count, float fromDegrees, float toDegrees) {
    std::vector<Point> out;
    for (int i = 0; i < count; ++i) {
        const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(count - 1)) *
                        std::numbers::pi_v<float> / 180;
        out.push_back({centre.x + rx * std::cos(a), centre.y - ry * std::sin(a)});
    }
    return out;
}

// Ten corners 36 degrees apart, starting at the top and going anticlockwise, with the radius
// switching between 46 for a tip and 19 for a notch. The first is (50, 8). The centre is at 54
// rather than 50 because the lower tips reach only to about 91, which leaves similar room above
// and below.
std::vector<Point> Star() {
    std::vector<Point> out;
    for (int i = 0; i < 10; ++i) {
        const float a = (90 + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180;
        const float r = i % 2 == 0 ? 46 : 19;
        out.push_back({50 + r * std::cos(a), 54 - r * std::sin(a)});
    }
    return out;
}

std::vector<Point> Heart() {
    std::vector<Point> out;
    for (int i = 0; i < 10; ++i) {
        // Divides by the number of points, not by one less as Ring does: the curve is closed, and
        // the last point would otherwise fall on the first.
        const float t = std::numbers::pi_v<float> * 2 * static_cast<float>(i) / 10;
        // The sine is negative for the left half. std::pow accepts that only because the exponent
        // is a whole number; a fractional one would give NaN.
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Turns the curve's upward y down and enlarges it. At i = 0 the curve is at (0, 5), which
        // gives the dip at (50, 33); at i = 5 it is at (0, -17), which gives the tip at about (50,
        // 90).
        out.push_back({50 + x * 2.6f, 46 - y * 2.6f});
    }
    return out;
}

// Takes the first list by value and extends that copy. The order of the arguments becomes the
// tapping order.
std::vector<Point> Joined(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Rgba kEye{40, 40, 50, 255}, kWhite{255, 255, 255, 255};

// The points of a design must run around its shape without crossing, since the same order is used
// to fill it. Details are painted over that fill, so parts in another colour simply cover it.
std::vector<Design> Designs() {
    std::vector<Design> d;
    d.push_back({"star", Star(), {250, 205, 40, 255}, [](Picture& p) {
                     Circle(p, {42, 50}, 3, kEye);
                     Circle(p, {58, 50}, 3, kEye);
                     Line(p, {44, 62}, {50, 65}, 2, kEye);
                     Line(p, {50, 65}, {56, 62}, 2, kEye);
                 }});
    d.push_back({"house",
                 {{18, 90}, {18, 48}, {50, 16}, {82, 48}, {82, 90}, {60, 90}, {60, 66}, {44, 66}, {44, 90}},
                 {245, 225, 180, 255},
                 [](Picture& p) {
                     Polygon(p, {{12, 50}, {50, 12}, {88, 50}}, {210, 60, 50, 255});
                     // The outline goes around the doorway and leaves it unfilled; this door has
                     // the same four corners and closes the gap.
                     Polygon(p, {{44, 90}, {44, 66}, {60, 66}, {60, 90}}, {150, 95, 50, 255});
                     Polygon(p, {{24, 56}, {38, 56}, {38, 70}, {24, 70}}, {120, 190, 240, 255});
                     Polygon(p, {{66, 56}, {78, 56}, {78, 70}, {66, 70}}, {120, 190, 240, 255});
                 }});
    d.push_back({"heart", Heart(), {230, 50, 80, 255}, [](Picture& p) { Circle(p, {36, 36}, 5, {255, 170, 190, 255}); }});
    d.push_back({"fish",
                 {{90, 50}, {75, 33}, {56, 27}, {40, 32}, {30, 42}, {8, 28}, {14, 50}, {8, 72}, {30, 58}, {40, 68}, {56, 73}, {75, 67}},
                 {250, 140, 40, 255},
                 [](Picture& p) {
                     Circle(p, {74, 46}, 4, kWhite);
                     Circle(p, {75, 46}, 2, kEye);
                     Line(p, {50, 34}, {56, 50}, 2, {230, 110, 30, 255});
                     Line(p, {56, 50}, {50, 66}, 2, {230, 110, 30, 255});
                 }});
    d.push_back({"boat",
                 {{50, 62}, {50, 12}, {82, 58}, {92, 66}, {76, 86}, {24, 86}, {8, 66}},
                 {150, 95, 50, 255},
                 [](Picture& p) {
                     Polygon(p, {{8, 66}, {92, 66}, {76, 86}, {24, 86}}, {150, 95, 50, 255});
                     // The fill has coloured the sail like the hull, so white goes over it. The
                     // sail starts at x 52 to stay clear of the mast, which is 2.5 wide around x
                     // 50 and so ends at 51.25.
                     Polygon(p, {{52, 14}, {82, 58}, {52, 58}}, kWhite);
                     Line(p, {50, 12}, {50, 66}, 2.5f, {90, 60, 30, 255});
                     Line(p, {4, 92}, {96, 92}, 3, {60, 140, 220, 255});
                 }});
    d.push_back({"tree",
                 {{40, 92}, {40, 78}, {14, 78}, {36, 56}, {20, 56}, {50, 12}, {80, 56}, {64, 56}, {86, 78}, {60, 78}, {60, 92}},
                 {60, 160, 70, 255},
                 [](Picture& p) {
                     // The trunk is part of the outline and was filled green with the rest, so it
                     // is painted over.
                     Polygon(p, {{40, 78}, {60, 78}, {60, 92}, {40, 92}}, {140, 90, 45, 255});
                     Circle(p, {40, 66}, 3, {230, 50, 50, 255});
                     Circle(p, {60, 48}, 3, {250, 205, 40, 255});
                     Circle(p, {52, 70}, 3, {60, 130, 230, 255});
                 }});
    // The ring runs clockwise from the lower left over the top to the lower right in steps of 31
    // degrees. It leaves 50 degrees open at the bottom, where the path goes on to the knot at (50,
    // 80) and the end of the string.
    d.push_back({"balloon",
                 Joined(Ring({50, 40}, 28, 32, 11, 245, -65), {{50, 80}, {42, 90}}),
                 {230, 60, 60, 255},
                 [](Picture& p) {
                     Line(p, {50, 72}, {50, 80}, 3, {200, 40, 40, 255});
                     Line(p, {50, 80}, {42, 90}, 1.2f, kEye);
                     Circle(p, {40, 28}, 5, {255, 180, 180, 255});
                 }});
    // The outer arc goes from the top down the left side to the bottom, and the inner arc comes
    // back up. Its angles therefore fall from 250 to 110; rising ones would make the outline cross
    // itself.
    d.push_back({"moon",
                 Joined(Ring({52, 50}, 40, 42, 8, 90, 270), Ring({74, 50}, 30, 36, 5, 250, 110)),
                 {250, 215, 80, 255},
                 [](Picture& p) {
                     Circle(p, {30, 46}, 3, kEye);
                     Line(p, {28, 60}, {36, 64}, 2, kEye);
                 }});
    // The path starts at the end of the tail, climbs to the kite's lower corner at (50, 70), and
    // then takes the right, top and left corners.
    d.push_back({"kite",
                 {{44, 97}, {56, 88}, {42, 80}, {50, 70}, {80, 38}, {50, 6}, {20, 38}},
                 {80, 170, 230, 255},
                 [](Picture& p) {
                     Polygon(p, {{50, 6}, {80, 38}, {50, 70}, {20, 38}}, {80, 170, 230, 255});
                     Polygon(p, {{50, 6}, {80, 38}, {50, 38}}, {240, 90, 120, 255});
                     Polygon(p, {{20, 38}, {50, 70}, {50, 38}}, {240, 90, 120, 255});
                 }});
    d.push_back({"umbrella",
                 Joined(Ring({50, 50}, 42, 42, 7, 180, 0), {{78, 44}, {64, 50}, {50, 44}, {50, 82}, {40, 94}, {28, 86}}),
                 {150, 80, 200, 255},
                 [](Picture& p) {
                     // Paints the canopy again with a point every 10 degrees instead of every 30,
                     // for a rounder edge, and with the two left scallop points, (36, 50) and (22,
                     // 44), which the dots do not visit.
                     Polygon(p, Joined(Ring({50, 50}, 42, 42, 19, 180, 0), {{78, 44}, {64, 50}, {50, 44}, {36, 50}, {22, 44}}),
                             {150, 80, 200, 255});
                     Line(p, {50, 44}, {50, 82}, 2.5f, {90, 60, 30, 255});
                     Line(p, {50, 82}, {40, 94}, 2.5f, {90, 60, 30, 255});
                     Line(p, {40, 94}, {28, 86}, 2.5f, {90, 60, 30, 255});
                 }});
    return d;
}

// The finished picture: the outline's shape filled in the picture's colour, its details, and the outline
// drawn over it where the lines go.
Picture Finished(const Design& design) {
    // Later painting covers earlier, so the order matters: fill, details, then outline. Each
    // design has to bring a details function, because calling an empty std::function throws.
    Picture p(kSide, kSide);
    Polygon(p, design.dots, design.colour);
    design.details(p);
    const Rgba edge{60, 60, 80, 255};
    // Joins neighbours in tapping order and draws nothing from the last dot back to the first: the
    // star's ten dots give nine lines. Writing i + 1 on the left keeps an empty list from wrapping
    // around, as size() - 1 would.
    for (size_t i = 0; i + 1 < design.dots.size(); ++i) Line(p, design.dots[i], design.dots[i + 1], 1.1f, edge);
    return p;
}

std::string Capitalised(std::string name) {
    // The cast to unsigned char is needed because std::toupper is undefined for a negative char.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string GroupYaml(const Design& design) {
    std::string dots;
    // Positions are measured from the middle of the group with y upward, so half the side is taken
    // off x and y is taken from it. The star's top dot, (50, 8), becomes (0, 201.6) and is written
    // as 0, 202. Doubled braces in the text are fmt's way of writing a single one.
    for (const Point d : design.dots)
        dots += fmt::format(
            "          - name: Dot\n"
            "            components:\n"
            "              - {{type: UIRect, anchoredPosition: [{0:.0f}, {1:.0f}], sizeDelta: [{2}, {2}]}}\n"
            "              - {{type: Image, sprite: {{asset: letters/dots/free}}}}\n"
            "              - {{type: DotBehaviour, start: {{asset: letters/dots/joined}}, end: {{asset: letters/dots/free}}}}\n"
            "            children:\n"
            "              - {{name: Label, components: [{{type: UIRect, sizeDelta: [{2}, {2}]}}, {{type: TextField, fontSize: 34, "
            "alignment: MiddleCenter, color: [0.15, 0.15, 0.3, 1], font: {{asset: fonts/letters}}, raycastTarget: false}}]}}\n",
            d.x * kScale - kSide / 2.0f, kSide / 2.0f - d.y * kScale, kDotSize);
    // The reference to `line` is resolved by the Line object that GenerateDots puts in the same
    // template, so the id there and the one here must stay the same.
    return fmt::format(
        "  - name: {0}\n"
        "    active: false\n"
        "    components:\n"
        "      - {{type: UIRect, sizeDelta: [{1}, {1}]}}\n"
        "      - {{type: DotParent, lineConnector: {{ref: line, component: Image}}}}\n"
        "    children:\n"
        "{2}",
        Capitalised(design.name), kSide, dots);
}

// Paints a full disc in the ring's colour and a smaller one over it: with radii of 47 and 39
// pixels, a ring 8 pixels wide stays visible.
Picture DotFace(Rgba fill, Rgba ring) {
    constexpr int kSize = 96;
    Picture p(kSize, kSize);
    p.FillCircle(kSize / 2.0f, kSize / 2.0f, kSize / 2.0f - 1, ring);
    p.FillCircle(kSize / 2.0f, kSize / 2.0f, kSize / 2.0f - 9, fill);
    return p;
}

}  // namespace

void GenerateDots(Writer& out) {
    const std::vector<Design> designs = Designs();
    std::string groups;
    for (size_t i = 0; i < designs.size(); ++i) {
        const Design& design = designs[i];
        if (design.dots.size() > static_cast<size_t>(kMostDots))
            out.Fail(fmt::format("the dot picture \"{}\" has {} dots, more than {}", design.name, design.dots.size(), kMostDots));
        // Compares each pair once, at most 300 pairs for 25 dots, and not just neighbours in
        // tapping order, since an outline can come back close to an earlier dot. The message
        // counts dots from 1.
        for (size_t a = 0; a < design.dots.size(); ++a)
            for (size_t b = a + 1; b < design.dots.size(); ++b) {
                const Point pa = P(design.dots[a].x, design.dots[a].y), pb = P(design.dots[b].x, design.dots[b].y);
                // Measured on the canvas, and a distance of exactly 60 passes. The kite's (42, 80)
                // and (50, 70) are about 12.8 design units apart, or 61.5 here, so there is little
                // room to move them closer.
                if (std::hypot(pa.x - pb.x, pa.y - pb.y) < kLeastGap)
                    out.Fail(fmt::format("the dot picture \"{}\": dots {} and {} are closer than {} units", design.name,
                                         a + 1, b + 1, kLeastGap));
            }
        out.Sprite(fmt::format("dots/{}", design.name), Finished(design), kSide, kSide,
                   fmt::format("The finished dot picture of the {}", design.name));
        groups += GroupYaml(design);
    }
    // GroupYaml names these two sprites as letters/dots/free and letters/dots/joined; renaming one
    // here means changing it there as well.
    out.Sprite("dots/free", DotFace({255, 255, 255, 255}, {60, 60, 90, 255}), kDotSize, kDotSize, "A dot still to join");
    out.Sprite("dots/joined", DotFace({120, 210, 120, 255}, {40, 120, 60, 255}), kDotSize, kDotSize, "A joined dot");
    // The groups are written with their list dash at column two but belong beside Line at column
    // six, which is what Indent is for. Their braces need no doubling, because fmt does not parse
    // the arguments it inserts.
    out.Template("DotPictures",
                 fmt::format("# The ten dot pictures, one inactive group of dots per picture, the dots in tapping order, and\n"
                             "# the line they are joined with (hidden, copied once per line: its pivot at its left middle, 5\n"
                             "# units tall, drawn thicker); the finished pictures are letters/dots/<name>. {}\n"
                             "template: DotPictures\nobjects:\n"
                             "  - name: DotPictures\n    components:\n      - {{type: UIRect, sizeDelta: [{}, {}]}}\n"
                             "    children:\n"
                             "      - name: Line\n        id: line\n        active: false\n        components:\n"
                             "          - {{type: UIRect, pivot: [0, 0.5], sizeDelta: [0, 5]}}\n"
                             "          - {{type: Image, color: [1, 1, 1, 0], raycastTarget: false}}\n"
                             "        children:\n"
                             "          - {{name: Stroke, components: [{{type: UIRect, anchorMin: [0, 0.5], anchorMax: [1, 0.5], "
                             "sizeDelta: [0, 14]}}, {{type: Image, color: [0.2, 0.3, 0.6, 1], raycastTarget: false}}]}}\n"
                             "{}",
                             kGeneratedNote, kSide, kSide, Indent(groups)));
}

}  // namespace letters
