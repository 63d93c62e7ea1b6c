// The mouse on the window drives the on-screen stick: a press and drag on it steers the touch-rig axes
// (and is no camera drag), the stick keeps its value while the pointer rests, and the keys steer as
// before once it is released.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/TouchStick.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/TestSupport.h"
#include "tests/engine/render/OffscreenDisplay.h"

namespace {

using engine::Input;
using engine::Vector2;

TEST(TouchStickWindow, AMouseDragOnTheStickSteersTheAxesAndTheKeysTakeOverAfterTheRelease) {
    test::TestWorld world;
    test::OffscreenDisplay display(world.World(), true);
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Stick
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [10, 10], sizeDelta: [100, 100]}
          - {type: Image}
          - {type: TouchStick, radius: 40}
)");
    engine::UiSystem::Get().LayOut();
    const Vector2 centre =
        engine::UIRect::WorldCenterOf(*engine::GameObject::Find("Canvas/Stick")->transform()).ToVector2();
    auto* stick = engine::GameObject::Find("Canvas/Stick")->GetComponent<engine::TouchStick>();

    test::PushMouseButton(centre, true);
    world.Frames(1);
    EXPECT_TRUE(stick->IsHeld());
    const Vector2 up = centre + Vector2{0, 30};
    test::PushMouseMove(centre, up);
    world.Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.75f, 0.03f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 0.03f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0) << "a drag on the stick does not turn the camera";
    world.Frames(3);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.75f, 0.03f) << "the keys leave the held stick's value";

    test::PushMouseButton(up, false);
    world.Frames(1);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);

    test::PushKey(SDLK_s, true);
    world.Frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1);
    test::PushKey(SDLK_s, false);
    world.Frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

}  // namespace
