/*
 * Loads small scenes, has the UI laid out and compares where the rectangles land on screen with
 * positions worked out by hand. ScreenRect runs the layout itself before it reads the corners, so
 * a changed resolution or field takes effect without running a frame. Screen coordinates start at
 * the bottom left with y going up, and an anchored position is the distance from the anchor point
 * in the parent to the rectangle's pivot. Other tests move transforms directly, set sizes through
 * the rectangle, or ask which object or point is hit.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::Screen;
using engine::UIRect;
using engine::Vector2;

// The axis-aligned screen rectangle covered by an object's UIRect.
Rect ScreenRect(const engine::GameObject& object) {
    // Without this the corners would be those of the last layout, made before the caller changed
    // the resolution.
    engine::UiSystem::Get().LayOut();
    const auto corners = object.GetComponent<UIRect>()->WorldCorners();
    // The bounds start inside out, far beyond any screen, so the first corner replaces both.
    // Taking the minimum and maximum makes the result independent of corner order.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& c : corners) {
        lo = engine::Min(lo, c.ToVector2());
        hi = engine::Max(hi, c.ToVector2());
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One placement with its expected rectangle at two screen sizes, given as x, y, width and height.
// Fields left out of the text keep their defaults: anchors and pivot at the centre and a size of
// 100 × 100.
struct AnchorCase {
    const char* name;
    const char* rect;  // the UIRect's fields in scene-file form
    Rect at1280x720;
    Rect at1920x1080;
};

class UIRectTest : public test::UiTest {};

// On a canvas of one pixel per unit, anchors hold the rectangle to the screen's edges and centre as the
// screen grows.
TEST_F(UIRectTest, AnchorsAndPivotsPlaceTheRectangleAtEachScreenSize) {
    // The top right box has its pivot at (1280 - 10, 720 - 10) = (1270, 710) and extends 100 left
    // and down, to (1170, 610). The stretched box is as large as the screen plus its size delta,
    // 1280 - 20 = 1260 by 720 - 40 = 680, and so keeps margins of 10 and 20 at both sizes.
    const AnchorCase cases[] = {
        {"centred", "sizeDelta: [100, 50]", {590, 335, 100, 50}, {910, 515, 100, 50}},
        {"top right corner",
         "anchorMin: [1, 1]\n          anchorMax: [1, 1]\n          pivot: [1, 1]\n"
         "          anchoredPosition: [-10, -10]",
         {1170, 610, 100, 100},
         {1810, 970, 100, 100}},
        {"stretched with margins",
         "anchorMin: [0, 0]\n          anchorMax: [1, 1]\n          sizeDelta: [-20, -40]",
         {10, 20, 1260, 680},
         {10, 20, 1900, 1040}},
        {"bottom bar",
         "anchorMin: [0, 0]\n          anchorMax: [1, 0]\n          pivot: [0.5, 0]\n"
         "          anchoredPosition: [0, 5]\n          sizeDelta: [0, 30]",
         {0, 5, 1280, 30},
         {0, 5, 1920, 30}},
        {"pivot at its corner",
         "pivot: [0, 0]\n          anchoredPosition: [10, 20]",
         {650, 380, 100, 100},
         {970, 560, 100, 100}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the previous case's box from being found under the same
        // path.
        test::TestWorld w;
        Screen::SetResolution(1280, 720);
        // Doubled braces come out as single ones, and the lone pair takes the case's fields.
        // Further lines in those fields carry ten spaces of their own, because YAML reads them as
        // keys of the same UIRect only at that indentation.
        w.LoadSceneText(fmt::format(R"(scene: Test
objects:
  - name: Canvas
    components: [{{type: UILayer, scaleMode: ConstantPixelSize}}]
    children:
      - name: Box
        components:
        - type: UIRect
          {}
)",
                                    c.rect));
        const engine::GameObject& box = *engine::GameObject::Find("Canvas/Box");
        ExpectRect(ScreenRect(box), c.at1280x720);
        // The scene is not loaded again: the same box must follow the screen when it grows.
        Screen::SetResolution(1920, 1080);
        ExpectRect(ScreenRect(box), c.at1920x1080);
    }
}

TEST_F(UIRectTest, ACanvasScaledWithTheScreenScalesItsRectangles) {
    Screen::SetResolution(1920, 1080);
    Load(R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, referenceResolution: [1280, 720]}]
    children:
      - name: Box
        components: [{type: UIRect, sizeDelta: [100, 50], anchoredPosition: [100, 0]}]
)");
    // The screen is 1.5 times the reference resolution on both axes, so the offset of 100 becomes
    // 150 and the size 150 × 75. The box is centred on (960 + 150, 540), and half its size is
    // taken off to get the lower left corner.
    ExpectRect(ScreenRect(*Object("Canvas/Box")), {960 + 150 - 75, 540 - 37.5f, 150, 75});
}

TEST_F(UIRectTest, ChildRectanglesHangFromTheirParentsRectangle) {
    Screen::SetResolution(1280, 720);
    Load(R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Panel
        components: [{type: UIRect, pivot: [0, 0], sizeDelta: [400, 200], anchoredPosition: [-100, -50]}]
        children:
          - name: Corner
            components: [{type: UIRect, anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [40, 20]}]
          - name: Plain
            children:
              - name: Inner
                components: [{type: UIRect, anchorMin: [1, 0], anchorMax: [1, 0], pivot: [1, 0], sizeDelta: [10, 10]}]
)");
    // The panel's lower left corner is at (640 - 100, 360 - 50), so it spans 540..940 × 310..510.
    // Corner hangs from its top left and reaches 20 down from 510 to 490. Inner sits in the bottom
    // right, 10 left of 940.
    ExpectRect(ScreenRect(*Object("Canvas/Panel")), {540, 310, 400, 200});
    ExpectRect(ScreenRect(*Object("Canvas/Panel/Corner")), {540, 490, 40, 20});
    // An object without a UIRect covers its parent, so its children hang from the panel's edges.
    ExpectRect(ScreenRect(*Object("Canvas/Panel/Plain/Inner")), {930, 310, 10, 10});
}

// A level's own controls sit among its props: a canvas under a scene object covers the screen as one at
// the root does, and is hit there; a canvas inside another canvas stays part of it.
TEST_F(UIRectTest, ACanvasUnderASceneObjectCoversTheScreen) {
    Screen::SetResolution(1280, 720);
    Load(R"(scene: Test
objects:
  - name: Level
    position: [3, 1, 2]
    rotation: [0, 90, 0]
    children:
      - name: Controls
        components: [{type: UILayer, scaleMode: ConstantPixelSize}]
        children:
          - name: Pop
            components:
              - {type: UIRect, anchorMin: [1, 0], anchorMax: [1, 0], pivot: [1, 0], sizeDelta: [100, 50]}
              - {type: Image}
          - name: Inner
            components: [{type: UILayer}, {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [20, 20]}]
)");
    // The level's position and quarter turn must have no effect: the box is flush with the right
    // edge of the screen, from 1280 - 100 = 1180.
    ExpectRect(ScreenRect(*Object("Level/Controls/Pop")), {1180, 0, 100, 50});
    ExpectRect(ScreenRect(*Object("Level/Controls/Inner")), {0, 0, 20, 20});
    EXPECT_TRUE(Object("Level/Controls")->GetComponent<engine::UILayer>()->IsRoot());
    EXPECT_FALSE(Object("Level/Controls/Inner")->GetComponent<engine::UILayer>()->IsRoot());
    // The point is the middle of Pop, which shows that hit testing agrees with the layout.
    EXPECT_EQ(engine::UiSystem::Get().Raycast({1230, 25}), Object("Level/Controls/Pop"));
}

TEST_F(UIRectTest, ATransformMovedByCodeCarriesTheRectangleAcrossLayouts) {
    Load(R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Row
        components: [{type: UIRect, anchoredPosition: [200, 0]}]
        children:
          - name: Tile
            components: [{type: UIRect, sizeDelta: [50, 50]}]
)");
    engine::GameObject& tile = *Object("Canvas/Row/Tile");
    // Row's centre is at (840, 360), so placing the tile at (100, 120) must turn into an anchored
    // position of (100 - 840, 120 - 360) = (-740, -240). If the move were not taken over into the
    // rectangle, the next layout would put the tile back.
    tile.transform()->SetPosition({100, 120, 0});
    world.RunFrames(2);
    EXPECT_EQ(Centre("Canvas/Row/Tile"), (Vector2{100, 120}));
    EXPECT_EQ(tile.GetComponent<UIRect>()->AnchoredPosition(), (Vector2{-740, -240}));

    // Re-parented keeping its place on screen, it stays there under its new parent's anchors.
    tile.transform()->SetParent(Object("Canvas")->transform());
    world.RunFrames(1);
    EXPECT_EQ(Centre("Canvas/Tile"), (Vector2{100, 120}));
    EXPECT_EQ(tile.GetComponent<UIRect>()->AnchoredPosition(), (Vector2{-540, -240}));
}

TEST_F(UIRectTest, OffsetsAndSizeSettersKeepTheAnchors) {
    Load(R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Fill
        components: [{type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], pivot: [0.2, 0.7], anchoredPosition: [30, 40]}]
      - name: Fixed
        components: [{type: UIRect}]
)");
    auto* fill = Object("Canvas/Fill")->GetComponent<UIRect>();
    // With anchors at the parent's corners, zero offsets mean filling the parent exactly. The
    // uneven pivot and the earlier anchored position must not shift the result.
    fill->SetOffsets({}, {});
    ExpectRect(ScreenRect(*fill->gameObject()), {0, 0, 1280, 720});
    EXPECT_EQ(fill->OffsetMin(), Vector2{});
    EXPECT_EQ(fill->OffsetMax(), Vector2{});

    auto* fixed = Object("Canvas/Fixed")->GetComponent<UIRect>();
    fixed->SetSize({30, 5});
    EXPECT_EQ(fixed->Size(), (Vector2{30, 5}));
    // The size of a stretched rectangle is the parent's plus its delta, so asking for 1000 × 700
    // on a 1280 × 720 canvas stores (1000 - 1280, 700 - 720). For Fixed above, whose anchors
    // coincide, the size is the delta itself.
    fill->SetSize({1000, 700});
    EXPECT_EQ(fill->sizeDelta, (Vector2{-280, -20}));
    EXPECT_EQ(fill->anchorMax, (Vector2{1, 1}));
}

TEST_F(UIRectTest, ContainsTheScreenPointsOfItsTurnedRectangle) {
    Load(R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Bar
        rotation: [0, 0, 90]
        components: [{type: UIRect, sizeDelta: [200, 20]}]
)");
    // The point test is given just a transform, so the layout must have placed it first.
    engine::UiSystem::Get().LayOut();
    const engine::Transform& bar = *Object("Canvas/Bar")->transform();
    // Turned by 90 degrees, the bar covers 630..650 × 260..460. The first point lies inside that
    // and the second does not. For an unturned bar, 540..740 × 350..370, the answers would be the
    // other way round.
    EXPECT_TRUE(UIRect::ContainsScreenPoint(bar, {640, 360 + 90}));
    EXPECT_FALSE(UIRect::ContainsScreenPoint(bar, {640 + 90, 360}));
}

}  // namespace
