// Window events become the game's input: keys steer the touch-rig axes, the space bar jumps, clicks reach
// UI buttons and a drag across the world turns the camera axes.
#include "engine/render/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "tests/TestSupport.h"
#include "tests/engine/render/OffscreenDisplay.h"

namespace {

using engine::Input;

using test::PushKey;

// A window point given from the top left, as SDL counts it, in the engine's bottom-left convention.
engine::Vector2 FromTop(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(test::OffscreenDisplay::kHeight - 1 - y)};
}

class InputWindow : public ::testing::Test {
  protected:
    InputWindow() : display(world.World(), true) {}
    test::TestWorld world;
    test::OffscreenDisplay display;
};

TEST_F(InputWindow, KeysSteerTheAxesAndJump) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    struct Case {
        SDL_Keycode key;
        const char* axis;
        float value;
    };
    for (const Case& c :
         {Case{SDLK_w, "Vertical", 1}, Case{SDLK_UP, "Vertical", 1}, Case{SDLK_s, "Vertical", -1},
          Case{SDLK_DOWN, "Vertical", -1}, Case{SDLK_a, "Horizontal", -1}, Case{SDLK_LEFT, "Horizontal", -1},
          Case{SDLK_d, "Horizontal", 1}, Case{SDLK_RIGHT, "Horizontal", 1}}) {
        PushKey(c.key, true);
        world.Frames(1);
        EXPECT_EQ(Input::GetAxis(c.axis), c.value) << SDL_GetKeyName(c.key);
        PushKey(c.key, false);
        world.Frames(1);
        EXPECT_EQ(Input::GetAxis(c.axis), 0) << SDL_GetKeyName(c.key);
    }
    PushKey(SDLK_SPACE, true);
    PushKey(SDLK_ESCAPE, true);
    world.Frames(1);
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    PushKey(SDLK_SPACE, false);
    world.Frames(1);
    EXPECT_FALSE(Input::GetButton("Jump"));
}

// Opposite keys cancel; keys left alone do not overwrite an axis that another source set.
TEST_F(InputWindow, KeysLeaveOtherSourcesAlone) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    PushKey(SDLK_a, true);
    PushKey(SDLK_RIGHT, true);
    world.Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    PushKey(SDLK_a, false);
    PushKey(SDLK_RIGHT, false);
    world.Frames(1);
    Input::Get().SetAxis("Vertical", 0.5f);
    world.Frames(2);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
}

// The throttle button "Vertical" is held while any of W, S and the up and down arrows is, whichever
// went down first; sideways keys do not hold it.
TEST_F(InputWindow, UpAndDownKeysHoldTheVerticalButton) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    PushKey(SDLK_a, true);
    world.Frames(1);
    EXPECT_FALSE(Input::GetButton("Vertical"));
    PushKey(SDLK_w, true);
    world.Frames(1);
    EXPECT_TRUE(Input::GetButton("Vertical"));
    PushKey(SDLK_DOWN, true);
    PushKey(SDLK_w, false);
    world.Frames(1);
    EXPECT_TRUE(Input::GetButton("Vertical")) << "the arrow still holds it";
    PushKey(SDLK_DOWN, false);
    world.Frames(1);
    EXPECT_FALSE(Input::GetButton("Vertical"));
    PushKey(SDLK_a, false);
}

TEST_F(InputWindow, TheMouseWheelTurnsTheScrollAxisForOneFrame) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.preciseY = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2 * engine::WindowInput::kScrollAxisPerNotch);
    world.Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&e);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -2 * engine::WindowInput::kScrollAxisPerNotch);
}

// A component that walks forward by the "Vertical" axis, as the player's input does.
class Walker : public engine::Behaviour {
  public:
    void Update() override {
        transform()->Translate({0, 0, Input::GetAxis("Vertical") * engine::Time::DeltaTime()});
    }
};

TEST_F(InputWindow, HoldingWMovesAWalkerForward) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText("scene: Test\nobjects: []\n");
    engine::GameObject* walker = engine::GameObject::Create("Walker");
    walker->AddComponent<Walker>();
    PushKey(SDLK_w, true);
    world.Frames(30);
    PushKey(SDLK_w, false);
    world.Frames(10);
    EXPECT_NEAR(walker->transform()->Position().z, 0.5f, 0.02f);
}

TEST_F(InputWindow, ClickReachesAButtonAndDragOffTheUiTurnsTheCamera) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Button
        components:
          - {type: UIRect, anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [50, 50]}
          - {type: Image}
          - {type: Button}
)");
    int clicks = 0;
    engine::GameObject::Find("Canvas/Button")->GetComponent<engine::Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    test::PushMouseButton(FromTop(10, 10), true);
    world.Frames(1);
    test::PushMouseButton(FromTop(10, 10), false);
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "a press on the UI is no camera drag";

    test::PushMouseButton(FromTop(200, 100), true);
    world.Frames(1);
    test::PushMouseMove(FromTop(200, 100), FromTop(210, 95));
    world.Frames(1);
    EXPECT_GT(Input::GetAxis("Mouse X"), 0);
    EXPECT_GT(Input::GetAxis("Mouse Y"), 0) << "dragging up looks up";
    world.Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "no motion this frame";
    test::PushMouseButton(FromTop(210, 95), false);
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
}

// However a drag on the world ends (its last motion arriving with the release, or the window losing
// focus mid-drag), the camera axes are back at rest a frame later and stay there; a drag that starts on a
// slider never turns the camera at all.
TEST_F(InputWindow, TheCameraAxesComeToRestWhenADragEnds) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Volume
        components:
          - {type: UIRect, anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [120, 20]}
          - {type: Image}
          - {type: Slider}
)");
    const auto focusLost = [] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    };
    struct Case {
        const char* name;
        engine::Vector2 from;
        std::function<void(engine::Vector2)> end;
    };
    for (const Case& c : {Case{"released while moving", FromTop(200, 100),
                               [](engine::Vector2 at) {
                                   test::PushMouseMove(at, at + engine::Vector2{30, 0});
                                   test::PushMouseButton(at + engine::Vector2{30, 0}, false);
                               }},
                          Case{"focus lost while moving", FromTop(200, 100),
                               [&](engine::Vector2 at) {
                                   test::PushMouseMove(at, at + engine::Vector2{30, 0});
                                   focusLost();
                               }},
                          Case{"slider dragged off its end", FromTop(100, 10), [](engine::Vector2 at) {
                                   test::PushMouseMove(at, at + engine::Vector2{150, -60});
                                   test::PushMouseButton(at + engine::Vector2{150, -60}, false);
                               }}}) {
        test::PushMouseButton(c.from, true);
        world.Frames(1);
        test::PushMouseMove(c.from, c.from + engine::Vector2{20, 0});
        world.Frames(1);
        c.end(c.from + engine::Vector2{20, 0});
        world.Frames(2);
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << c.name;
        test::PushMouseMove(FromTop(250, 150), FromTop(280, 150));  // the pointer passing, no button held
        world.Frames(1);
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << c.name;
        test::PushMouseButton(FromTop(250, 150), true);  // a click on the world: down and up at once
        test::PushMouseButton(FromTop(250, 150), false);
        world.Frames(10);
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << c.name;
        EXPECT_EQ(Input::GetAxis("Mouse Y"), 0) << c.name;
    }
}

// Fingers are numbered from 0 in the order they touch, whatever the device calls them.
TEST_F(InputWindow, FingersBecomeTouchesThatTapButtons) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Button
        components:
          - {type: UIRect, anchorMin: [1, 0], anchorMax: [1, 0], pivot: [1, 0], sizeDelta: [80, 80]}
          - {type: Image}
          - {type: Button}
)");
    int clicks = 0;
    engine::GameObject::Find("Canvas/Button")->GetComponent<engine::Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    test::PushFinger(SDL_FINGERDOWN, 77, {32, 90});
    test::PushFinger(SDL_FINGERDOWN, 12, {304, 18});
    world.Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    for (int i = 0; i < 2; ++i) EXPECT_LT(Input::GetTouch(i).fingerId, 2);
    test::PushFinger(SDL_FINGERMOTION, 77, {64, 90});
    world.Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    test::PushFinger(SDL_FINGERUP, 12, {304, 18});
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
    world.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 1) << "the lifted finger is gone";
}

// The touches a frame's updates see.
class TouchLog : public engine::Behaviour {
  public:
    void Update() override {
        for (int i = 0; i < Input::TouchCount(); ++i) seen.push_back(Input::GetTouch(i));
    }
    std::vector<engine::Touch> seen;
};

// The mouse's left button is also one finger while it is held (swipes and other finger games), and the
// UI, which reads the mouse itself, still clicks once.
TEST_F(InputWindow, MouseActsAsOneTouchAndClicksOnce) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Button
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [100, 100]}
          - {type: Image}
          - {type: Button}
)");
    int clicks = 0;
    engine::GameObject::Find("Canvas/Button")->GetComponent<engine::Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    auto* log = engine::GameObject::Find("Canvas")->AddComponent<TouchLog>();
    world.Frames(1);
    EXPECT_TRUE(log->seen.empty());
    test::PushMouseButton({40, 40}, true);
    world.Frames(2);
    test::PushMouseMove({40, 40}, {50, 45});
    world.Frames(1);
    test::PushMouseButton({50, 45}, false);
    world.Frames(2);
    using engine::TouchPhase;
    ASSERT_EQ(log->seen.size(), 4u) << "one touch a frame while the button is held, none after";
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log->seen[i].phase, phases[i]) << i;
        EXPECT_TRUE(log->seen[i].fromMouse) << i;
    }
    EXPECT_EQ(log->seen[0].position, engine::Vector2(40, 40));
    EXPECT_EQ(log->seen[2].deltaPosition, engine::Vector2(10, 5));
    EXPECT_EQ(log->seen[3].position, engine::Vector2(50, 45));
    EXPECT_EQ(clicks, 1);
}

// A click pressed and released between two frames (a quick tap) still begins before it ends.
TEST_F(InputWindow, AQuickClickBeginsOneFrameAndEndsTheNext) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText("scene: Test\nobjects:\n  - name: Logger\n");
    auto* log = engine::GameObject::Find("Logger")->AddComponent<TouchLog>();
    world.Frames(1);
    test::PushMouseButton({300, 200}, true);
    test::PushMouseButton({300, 200}, false);
    world.Frames(3);
    ASSERT_EQ(log->seen.size(), 2u);
    EXPECT_EQ(log->seen[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(log->seen[1].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(log->seen[1].position, engine::Vector2(300, 200));
}

}  // namespace
