/*
 * Drags a pointer over a list in a scene and reads back where its content ends up. Load builds the
 * scene in the fixture's constructor, the drags go through the UI's pointer handling, and
 * Content() finds the moved rectangle again for each check. Positions carry over from one drag to
 * the next within a test, so the order of the drags matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Vector2;

// A 300 × 200 view at the screen centre (490..790 × 260..460) whose content starts at its top left.
constexpr const char* kScene = R"(scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: List
        components:
          - {type: UIRect, sizeDelta: [300, 200]}
          - {type: Image}
          - {type: ScrollView, content: {ref: content}}
        children:
          - name: Content
            id: content
            components: [{type: UIRect, anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [300, 600]}]
)";

class ScrollViewTest : public test::UiTest {
  protected:
    ScrollViewTest() { Load(kScene); }
    engine::UIRect* Content() { return Object("Canvas/List/Content")->GetComponent<engine::UIRect>(); }
};

TEST_F(ScrollViewTest, DraggingScrollsTheContentWithinItsLimits) {
    Drag({640, 300}, {640, 420});
    EXPECT_EQ(Content()->AnchoredPosition(), (Vector2{0, 120}))
        << "vertical only: the content is as wide as the view";
    // The content can travel 600 - 200 = 400 units. From 120 this drag asks for 520 and stops at
    // 400, and the next asks for 400 - 420 = -20 and stops at 0.
    Drag({640, 300}, {640, 700});
    EXPECT_EQ(Content()->AnchoredPosition(), (Vector2{0, 400})) << "its bottom edge stops at the view's";
    Drag({640, 420}, {640, 0});
    EXPECT_EQ(Content()->AnchoredPosition(), (Vector2{0, 0})) << "its top edge stops at the view's";
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewStaysAtItsTopLeft) {
    // At 100 × 50 in a 300 × 200 view there is no room to scroll on either axis, so the offset has
    // no effect.
    Content()->sizeDelta = {100, 50};
    Object("Canvas/List")->GetComponent<engine::ScrollView>()->ScrollBy({80, -60});
    EXPECT_EQ(Content()->AnchoredPosition(), (Vector2{0, 0}));
}

}  // namespace
