// Gamepads in the window, through SDL's game controller interface with a virtual pad: plugged in while
// the game runs, the left stick walks, the right stick turns the camera, A jumps, X acts, B goes back,
// and the left stick steps a menu's focus once per push; pulled out, what it held is let go. Keys stand
// for the same menu buttons, and F11 or Alt+Enter switch full screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/MenuSystem.h"
#include "engine/ui/Selectable.h"
#include "tests/TestSupport.h"
#include "tests/engine/render/OffscreenDisplay.h"

namespace {

using engine::Input;

class GamepadWindow : public ::testing::Test {
  protected:
    GamepadWindow() : display(world.World(), true) {}
    test::TestWorld world;
    test::OffscreenDisplay display;
};

TEST_F(GamepadWindow, APadPluggedInWalksTurnsJumpsAndActsAndLetsGoWhenPulledOut) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.Frames(1);
    test::VirtualPad pad;
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    world.Frames(2);
    EXPECT_TRUE(world.Log().Contains("Gamepad connected: ")) << "hot-plugged";

    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -1);  // pushed up
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    world.Frames(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_GT(Input::GetAxis("Mouse X"), 1);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.1f);  // within the dead zone: centred
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    world.Frames(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);

    struct Case {
        SDL_GameControllerButton button;
        std::vector<const char*> pressed;
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, {"Jump", "Submit"}}, Case{SDL_CONTROLLER_BUTTON_X, {"Action"}},
          Case{SDL_CONTROLLER_BUTTON_B, {"Cancel"}}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"UiDown"}}}) {
        pad.Button(c.button, true);
        world.Frames(1);
        for (const char* name : c.pressed) EXPECT_TRUE(Input::GetButton(name)) << name;
        pad.Button(c.button, false);
        world.Frames(1);
        for (const char* name : c.pressed) EXPECT_FALSE(Input::GetButton(name)) << name;
    }

    // Held far over, the left stick steps a menu's focus once per push.
    world.LoadSceneText(R"(scene: Menu
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}, {type: Menu}]
    children:
      - {name: A, components: [{type: UIRect, anchoredPosition: [-100, 0], sizeDelta: [40, 40]}, {type: Image}, {type: Button}]}
      - {name: B, components: [{type: UIRect, anchoredPosition: [0, 0], sizeDelta: [40, 40]}, {type: Image}, {type: Button}]}
      - {name: C, components: [{type: UIRect, anchoredPosition: [100, 0], sizeDelta: [40, 40]}, {type: Image}, {type: Button}]}
)");
    const auto focused = [] {
        const engine::Selectable* f = engine::MenuSystem::Get().Focused();
        return f ? f->gameObject()->Name() : std::string("none");
    };
    world.Frames(1);
    EXPECT_EQ(focused(), "A");
    for (const char* expected : {"B", "C"}) {
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
        world.Frames(10);
        EXPECT_EQ(focused(), expected);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        world.Frames(1);
    }
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    world.Frames(1);

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    world.Frames(1);
    pad.Unplug();
    world.Frames(2);
    EXPECT_TRUE(world.Log().Contains("Gamepad disconnected"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0) << "the stick it was pushing is let go";
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(GamepadWindow, KeysStandForTheMenuButtonsAndSwitchFullScreen) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    struct Case {
        SDL_Keycode key;
        const char* button;
    };
    for (const Case& c : {Case{SDLK_ESCAPE, "Cancel"}, Case{SDLK_RETURN, "Submit"},
                          Case{SDLK_SPACE, "Submit"}, Case{SDLK_UP, "UiUp"}, Case{SDLK_e, "Action"}}) {
        test::PushKey(c.key, true);
        world.Frames(1);
        EXPECT_TRUE(Input::GetButton(c.button)) << SDL_GetKeyName(c.key);
        test::PushKey(c.key, false);
        world.Frames(1);
        EXPECT_FALSE(Input::GetButton(c.button)) << SDL_GetKeyName(c.key);
    }
    const bool before = engine::Screen::FullScreen();
    test::PushKey(SDLK_F11, true);
    world.Frames(1);
    EXPECT_NE(engine::Screen::FullScreen(), before);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
    world.Frames(1);
    EXPECT_EQ(engine::Screen::FullScreen(), before) << "Alt+Enter switches back";
    EXPECT_FALSE(Input::GetButton("Submit")) << "and is not a press";
}

}  // namespace
