/*
 * Checks where layout groups put the children of a panel by comparing screen centres with sums
 * written out from the panel's edges. The scene template takes the group component as text, so one
 * set of children serves rows, columns and grids, and the group is all that differs between the
 * cases. Further tests change the parent of a child while the world runs and nest one group in
 * another. Screen y grows upwards, so places counted from the top are subtracted from 510.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/ui/UIRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Vector2;

// A 400 × 300 panel at the canvas centre (screen 440..840 × 210..510) with three children of different
// sizes; the third is left out by its LayoutElement unless a case says otherwise.
std::string Scene(const std::string& group) {
    // Only the template's own braces are doubled; the group text is an argument, so its YAML
    // braces are written singly. Hidden stands between B and C so that an inactive child taking up
    // a place would push C away.
    return fmt::format(R"(scene: Test
objects:
  - name: Canvas
    components: [{{type: UILayer, scaleMode: ConstantPixelSize}}]
    children:
      - name: Panel
        components:
          - {{type: UIRect, sizeDelta: [400, 300]}}
          - {}
        children:
          - name: A
            components: [{{type: UIRect, sizeDelta: [100, 50]}}]
          - name: B
            components: [{{type: UIRect, sizeDelta: [10, 10]}}, {{type: LayoutElement, preferredWidth: 60, preferredHeight: 80}}]
          - name: Hidden
            active: false
            components: [{{type: UIRect}}]
          - name: C
            components: [{{type: UIRect, sizeDelta: [40, 40]}}]
          - name: Free
            components: [{{type: UIRect, anchoredPosition: [5, 5]}}, {{type: LayoutElement, ignoreLayout: true}}]
)",
                       group);
}

struct LayoutCase {
    const char* name;
    const char* group;
    // B counts as 60 x 80, the preferred size of its LayoutElement, and not as the 10 x 10 of its
    // rectangle. A is 100 x 50 and C is 40 x 40.
    Vector2 a, b, c;  // expected screen centres
};

class LayoutGroupTest : public test::UiTest {};

TEST_F(LayoutGroupTest, GroupsPlaceTheirActiveChildren) {
    // The first row starts 20 in from the left, B begins 100 + 10 = 110 further on and C at 110 +
    // 60 + 10 = 180. Centred, the row is 200 wide and starts at 640 - 100. The column is 50 + 2 +
    // 80 + 2 + 40 = 174 high and stands on 210. Without a column count the last grid fits two
    // cells of 150 into 400, so C wraps to the second line.
    const LayoutCase cases[] = {
        {"row from the top left",
         "{type: HorizontalLayoutGroup, spacing: 10, padding: {left: 20, top: 5}}",
         {440 + 20 + 50, 510 - 5 - 25},
         {440 + 20 + 110 + 30, 510 - 5 - 40},
         {440 + 20 + 180 + 20, 510 - 5 - 20}},
        {"row centred",
         "{type: HorizontalLayoutGroup, childAlignment: MiddleCenter}",
         {640 - 100 + 50, 360},
         {640 - 100 + 130, 360},
         {640 - 100 + 180, 360}},
        {"column at the bottom right",
         "{type: VerticalLayoutGroup, childAlignment: LowerRight, spacing: 2}",
         {840 - 50, 210 + 174 - 25},
         {840 - 30, 210 + 174 - 50 - 2 - 40},
         {840 - 20, 210 + 20}},
        {"grid of two columns",
         "{type: GridLayoutGroup, cellSize: [50, 50], spacing: [4, 6], columns: 2}",
         {440 + 25, 510 - 25},
         {440 + 54 + 25, 510 - 25},
         {440 + 25, 510 - 56 - 25}},
        {"grid filling the width",
         "{type: GridLayoutGroup, cellSize: [150, 100]}",
         {440 + 75, 510 - 50},
         {440 + 225, 510 - 50},
         {440 + 75, 510 - 150}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Scene(c.group));
        EXPECT_EQ(Centre("Canvas/Panel/A"), c.a);
        EXPECT_EQ(Centre("Canvas/Panel/B"), c.b);
        EXPECT_EQ(Centre("Canvas/Panel/C"), c.c);
        // Free keeps its own offset of (5, 5) from the panel's centre at (640, 360), whichever
        // group is used.
        EXPECT_EQ(Centre("Canvas/Panel/Free"), (Vector2{645, 365})) << "left out of the layout";
    }
}

TEST_F(LayoutGroupTest, AChildTakenOutAndPutBackIsPlacedAgain) {
    Load(Scene("{type: HorizontalLayoutGroup}"));
    engine::GameObject& a = *Object("Canvas/Panel/A");
    a.transform()->SetParent(Object("Canvas")->transform());
    // With the canvas as its parent no group places A, so it must still be at this position after
    // the frame.
    a.transform()->SetPosition({100, 100, 0});
    world.RunFrames(1);
    // B is now first: 60 wide from the left edge at 440, and 80 high from the top at 510.
    EXPECT_EQ(Centre("Canvas/Panel/B"), (Vector2{440 + 30, 510 - 40})) << "the row closes the gap";
    EXPECT_EQ(Centre("Canvas/A"), (Vector2{100, 100}));
    a.transform()->SetParent(Object("Canvas/Panel")->transform());
    world.RunFrames(1);
    // Putting A back appends it after B and C, so it starts 60 + 40 = 100 from the left edge and
    // its centre is 50 further.
    EXPECT_EQ(Centre("Canvas/Panel/A"), (Vector2{440 + 60 + 40 + 50, 510 - 25})) << "now last in the row";
}

// The layout pass hands each object its parent's rectangle: a row resized by the column it sits in must
// hand its new size to its own children in the same pass.
TEST_F(LayoutGroupTest, NestedGroupsPlaceGrandchildrenInTheSizeTheirParentWasJustGiven) {
    Load(R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Column
        components: [{type: UIRect, sizeDelta: [400, 300]}, {type: VerticalLayoutGroup}]
        children:
          - name: Row
            components:
              - {type: UIRect, sizeDelta: [10, 10]}
              - {type: LayoutElement, preferredWidth: 200, preferredHeight: 40}
              - {type: HorizontalLayoutGroup, childAlignment: UpperRight}
            children:
              - name: Cell
                components: [{type: UIRect, sizeDelta: [20, 20]}]
              - name: Corner
                components: [{type: UIRect, anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], sizeDelta: [6, 6]}, {type: LayoutElement, ignoreLayout: true}]
)");
    // The column's top left is (440, 510); the row takes its preferred 200 x 40 there.
    EXPECT_EQ(Centre("Canvas/Column/Row"), (Vector2{540, 490}));
    // The row now spans 440 to 640 with its top at 510. The 20 x 20 cell touches both edges, which
    // puts its centre 10 in from each, at (630, 500).
    EXPECT_EQ(Centre("Canvas/Column/Row/Cell"), (Vector2{630, 500})) << "at the row's new top right";
    // Corner is ignored by the row's group and placed by its anchors alone. Its top right lies on
    // (640, 510), so the centre of its 6 x 6 is 3 in from each edge, which holds only if the
    // anchors use the new size.
    EXPECT_EQ(Centre("Canvas/Column/Row/Corner"), (Vector2{637, 507})) << "anchored to the row's new corner";
}

}  // namespace
