// A renderer's overlay materials draw over its first one; a posed figure is drawn where its bones are.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/TestSupport.h"
#include "tests/engine/render/OffscreenDisplay.h"

namespace {

// The frame's pixel where the main camera sees a world point.
test::Rgb Seen(const test::Frame& frame, engine::Vector3 world) {
    // WorldToScreenPoint counts y from the bottom while Frame::At counts rows from the top, so y
    // is turned over: in a frame 180 high, screen y 90 reads row 89. The point has to be in view,
    // since At does no range check.
    const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
}

// The constructor writes the scene list and the materials before the world is made from their
// directory. Members are destroyed in reverse order, so the display goes before the world whose
// service it refers to, and the content directory goes last.
struct MaterialsDraw : ::testing::Test {
    MaterialsDraw() {
        content.Write("build.yaml", "scenes:\n  - Test\n");
        content.Write("assets/materials/red.yaml", "type: Material\ncolor: [1, 0, 0]\nlit: false\n");
        content.Write("assets/materials/blue_glow.yaml",
                      "type: Material\ncolor: [0, 0, 1]\nlit: false\nblend: Additive\n");
        content.Write("assets/materials/green.yaml", "type: Material\ncolor: [0, 1, 0]\nlit: false\n");
        world = std::make_unique<test::TestWorld>(content.Dir());
        display = std::make_unique<test::OffscreenDisplay>(world->World());
    }
    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
    std::unique_ptr<test::OffscreenDisplay> display;
};

TEST_F(MaterialsDraw, OverlaysAddToTheSurfaceAndAFigureFollowsItsBones) {
    ASSERT_TRUE(display->Ok()) << display->Error();
    world->LoadSceneText(R"(scene: Test
objects:
  - {name: Camera, tag: MainCamera, position: [0, 0, -5], components: [{type: Camera}]}
  - name: Box
    components:
      - type: MeshRenderer
        shape: Box
        size: [1, 1, 1]
        material: {asset: materials/red}
        overlayMaterials: [{asset: materials/blue_glow}]
  - name: Figure
    id: figure
    components:
      - type: SkinnedMeshRenderer
        material: {asset: materials/green}
        parts: [{bone: {ref: figure/Hand}, shape: Box, size: [0.5, 0.5, 0.5]}]
    children:
      - {name: Hand, position: [-2, 0, 0]}
)");
    world->Frames(1);
    test::Frame frame = display->Last();
    EXPECT_TRUE((*display)->GlErrors().empty());
    // Neither material is lit, so the sum is exact: red (255, 0, 0) plus the additive blue (0, 0,
    // 255).
    EXPECT_EQ(frame.At(frame.width / 2, frame.height / 2), (test::Rgb{255, 0, 255}))
        << "red, then blue added";
    EXPECT_EQ(Seen(frame, {-2, 0, 0}), (test::Rgb{0, 255, 0}));
    // The hand's box is 0.5 high, so here it spans 0.95 to 1.45, clear of the red box that ends at
    // 0.5. Only the bone is moved, not the Figure, so the change of place has to come through the
    // part's bone reference.
    engine::GameObject::Find("Figure/Hand")->transform()->SetPosition({0, 1.2f, 0});
    world->Frames(1);
    frame = display->Last();
    EXPECT_NE(Seen(frame, {-2, 0, 0}), (test::Rgb{0, 255, 0})) << "the hand has moved away";
    EXPECT_EQ(Seen(frame, {0, 1.2f, 0}), (test::Rgb{0, 255, 0}));
}

}  // namespace
