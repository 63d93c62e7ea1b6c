// The sun's shadows, seen from straight above: a box held over the floor darkens the floor where the sun
// is blocked, with light worked out per pixel or per vertex, and only while shadows are on.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "tests/TestSupport.h"
#include "tests/engine/render/OffscreenDisplay.h"

namespace {

// The sun comes down at 45 degrees toward +z, so the box 1.5 m up throws its shadow 1.5 m along +z.
constexpr const char* kScene = R"(
scene: Test
objects:
  - name: Camera
    tag: MainCamera
    position: [0, 12, 0]
    rotation: [90, 0, 0]
    components: [{type: Camera, fieldOfView: 40}]
  - name: Sun
    rotation: [45, 0, 0]
    components: [{type: Light, lightType: Directional}]
  - name: Floor
    position: [0, -0.1, 0]
    components: [{type: MeshRenderer, shape: Box, size: [20, 0.2, 20]}]
  - name: Box
    position: [0, 1.5, 0]
    components: [{type: MeshRenderer, shape: Box, size: [1, 1, 1]}]
)";

struct Case {
    const char* name;
    bool perPixel;
    bool shadows;
};

const Case kCases[] = {
    {"per pixel", true, true},
    {"per vertex", false, true},
    {"shadows off", true, false},
};

int Brightness(const test::Frame& frame, engine::Vector3 world) {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
    const test::Rgb c = frame.At(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y));
    return c.r + c.g + c.b;
}

TEST(Shadows, ALitBoxDarkensTheFloorUnderItWhereTheSunIsBlocked) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        test::OffscreenDisplay display(world.World());
        ASSERT_TRUE(display.Ok()) << display.Error();
        display->Settings().perPixelLighting = c.perPixel;
        display->Settings().shadows = c.shadows;
        world.LoadSceneText(kScene);
        world.Frames(2);
        EXPECT_TRUE(display->GlErrors().empty());
        const test::Frame frame = display.Last();
        const int shaded = Brightness(frame, {0, 0, 1.5f});
        const int beside = Brightness(frame, {0, 0, -1.5f});
        const int aside = Brightness(frame, {1.8f, 0, 1.5f});
        if (c.shadows) {
            EXPECT_LT(shaded, beside * 3 / 4) << "the floor in the box's shadow";
            EXPECT_NEAR(aside, beside, 6) << "the floor beside the shadow is lit like the rest";
        } else {
            EXPECT_NEAR(shaded, beside, 6);
        }
    }
}

}  // namespace
