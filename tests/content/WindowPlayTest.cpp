// The game played in a window with synthetic events: in the test yard, holding W, or pressing the
// on-screen stick with the mouse and dragging it up, walks the player forward; the first level is played
// as a child would, a gamepad skipping the intro and going on at the end, the mouse tapping each toy
// where it lies in the room.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/TestSupport.h"
#include "tests/engine/render/OffscreenDisplay.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class WindowPlayTest : public ::testing::Test {
  protected:
    WindowPlayTest() : display(world.World(), true) {}
    void SetUp() override {
        ASSERT_TRUE(display.Ok()) << display.Error();
        for (const std::string& p : world.World().Service<engine::SceneManager>().LoadNow("TestYard"))
            ADD_FAILURE() << p;
        player = engine::GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        world.Frames(25);  // settled on the ground
    }
    /// How far the player moves along its starting forward axis from `press` to `release` `frames` later.
    float ForwardWhile(const std::function<void()>& press, const std::function<void()>& release, int frames) {
        const Vector3 start = player->transform()->Position();
        const Vector3 forward = player->transform()->Forward();
        press();
        world.Frames(frames);
        release();
        world.Frames(1);
        return engine::Dot(player->transform()->Position() - start, forward);
    }
    Vector2 StickCentre() {
        engine::UiSystem::Get().LayOut();
        return engine::UIRect::WorldCenterOf(*engine::GameObject::Find("HUD/Stick")->transform()).ToVector2();
    }

    test::TestWorld world;
    test::OffscreenDisplay display;
    engine::GameObject* player = nullptr;
};

TEST_F(WindowPlayTest, HoldingWWalksThePlayerForward) {
    const float moved =
        ForwardWhile([] { test::PushKey(SDLK_w, true); }, [] { test::PushKey(SDLK_w, false); }, 60);
    EXPECT_GT(moved, 1);
}

TEST_F(WindowPlayTest, DraggingTheStickUpWithTheMouseWalksThePlayerForward) {
    const Vector2 centre = StickCentre();
    const Vector2 up = centre + Vector2{0, 40};
    const float moved = ForwardWhile(
        [&] {
            test::PushMouseButton(centre, true);
            world.Frames(1);  // the press lands on the stick before the pointer leaves it
            test::PushMouseMove(centre, up);
        },
        [&] { test::PushMouseButton(up, false); }, 60);
    EXPECT_GT(moved, 1);
    const Vector3 still = player->transform()->Position();
    world.Frames(60);
    EXPECT_LT(engine::Distance(player->transform()->Position(), still), 0.5f) << "stops after the release";
}

class LevelWindowTest : public ::testing::Test {
  protected:
    LevelWindowTest() : display(world.World(), true) {}
    /// Frames until `done`, at most `seconds` of game time; false when it never came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = world.World().GetClock().gameTime + seconds;
        while (!done()) {
            if (world.World().GetClock().gameTime > end) return false;
            world.Frames(1);
        }
        return true;
    }
    bool Logged(const std::string& text) const { return world.Log().Contains(text); }
    /// A mouse click where an object of the room is seen through the main camera.
    void ClickOn(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(object->transform()->Position());
        const Vector2 at{screen.x, screen.y};
        test::PushMouseButton(at, true);
        world.Frames(1);
        test::PushMouseButton(at, false);
        world.Frames(1);
    }
    /// A mouse click on a UI element, at its middle.
    void ClickOnUi(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        engine::UiSystem::Get().LayOut();
        const Vector2 at = engine::UIRect::WorldCenterOf(*object->transform()).ToVector2();
        test::PushMouseButton(at, true);
        world.Frames(1);
        test::PushMouseButton(at, false);
        world.Frames(2);
    }
    void KeyPress(SDL_Keycode key) {
        test::PushKey(key, true);
        world.Frames(1);
        test::PushKey(key, false);
        world.Frames(2);
    }
    void PadPress(SDL_GameControllerButton button) {
        pad.Button(button, true);
        world.Frames(2);
        pad.Button(button, false);
        world.Frames(2);
    }

    test::TestWorld world{{}, 0, FW_GENERATED_DIR};
    test::OffscreenDisplay display;
    test::VirtualPad pad;
};

TEST_F(LevelWindowTest, TheFirstLevelIsPlayedWithTheMouseOnTheToysAndAGamepad) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    engine::Prefs::SetInt("NewGame", 1);  // started before: the splash can be skipped
    for (const std::string& p : world.World().Service<engine::SceneManager>().LoadNow("Splash"))
        ADD_FAILURE() << p;
    world.Frames(5);
    test::PushMouseButton({100, 100}, true);
    test::PushMouseButton({100, 100}, false);
    ASSERT_TRUE(RunUntil([&] { return Logged("MainMenu"); }, 2)) << "a click skips the splash";
    world.Frames(2);
    PadPress(SDL_CONTROLLER_BUTTON_A);  // the focus starts on play
    ASSERT_TRUE(RunUntil([&] { return engine::GameObject::Find("HUD/SkipCutscene") != nullptr; }, 15));
    const double introStart = world.World().GetClock().gameTime;
    PadPress(SDL_CONTROLLER_BUTTON_B);  // back skips the intro
    // The count-down's numbers stand clear of the player's head and of the toys.
    ASSERT_TRUE(RunUntil([&] { return engine::GameObject::Find("Tasks/Countdown") != nullptr; }, 3));
    world.Frames(60);  // the view has come over the rug
    const engine::Transform* badge = engine::GameObject::Find("Tasks/Countdown")->transform();
    for (const char* path :
         {"Player/Model/Hips/Spine/Chest/Neck/Head", "Level 1/Toys/Teddy", "Level 1/Toys/Ball", "Level 1/Toys/Blocks"}) {
        const Vector3 at = engine::Camera::Main()->WorldToScreenPoint(
            engine::GameObject::Find(path)->transform()->Position());
        EXPECT_FALSE(engine::UIRect::ContainsScreenPoint(*badge, {at.x, at.y}))
            << path << " behind the count-down";
    }
    ASSERT_TRUE(RunUntil([&] { return Logged("Task: Put the teddy away"); }, 8));
    EXPECT_LT(world.World().GetClock().gameTime - introStart, 5.5) << "the intro was skipped";
    for (const auto& [toy, next] : {std::pair{"Level 1/Toys/Teddy/Tap", "Task: Now put the ball away"},
                                    std::pair{"Level 1/Toys/Ball/Tap", "Task: Last, put the blocks away"},
                                    std::pair{"Level 1/Toys/Blocks/Tap", "Task: All tidy!"}}) {
        ClickOn(toy);
        EXPECT_TRUE(RunUntil([&] { return Logged(next); }, 1)) << "a click on " << toy;
    }
    ASSERT_TRUE(RunUntil([&] { return Logged("Level 1 Activity Completed"); }, 3));
    world.Frames(2);
    PadPress(SDL_CONTROLLER_BUTTON_A);  // A presses the focused button: next
    EXPECT_TRUE(RunUntil([&] { return Logged("Level 2 Activity Start"); }, 10));
}

// Back (Escape, a phone's back key, a gamepad's B) goes back everywhere: the main menu asks before the
// game ends and back again answers no; the settings close; in a level back pauses the game and, on the
// pause panel, resumes it.
TEST_F(LevelWindowTest, BackGoesBackEverywhere) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    engine::Prefs::SetInt("NewGame", 1);
    for (const std::string& p : world.World().Service<engine::SceneManager>().LoadNow("Splash"))
        ADD_FAILURE() << p;
    world.Frames(5);
    test::PushKey(SDLK_SPACE, true);
    test::PushKey(SDLK_SPACE, false);
    ASSERT_TRUE(RunUntil([&] { return Logged("MainMenu"); }, 2)) << "a key skips the splash";
    world.Frames(2);
    const auto shown = [](const char* path) { return engine::GameObject::Find(path) != nullptr; };

    KeyPress(SDLK_ESCAPE);
    EXPECT_TRUE(shown("Canvas/QuitConfirm")) << "the main menu asks first";
    KeyPress(SDLK_AC_BACK);
    EXPECT_FALSE(shown("Canvas/QuitConfirm")) << "back answers no";
    EXPECT_FALSE(engine::Application::QuitRequested());
    ClickOnUi("Canvas/Settings");
    ASSERT_TRUE(shown("Settings/Panel"));
    PadPress(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(shown("Settings/Panel"));
    EXPECT_FALSE(shown("Canvas/QuitConfirm")) << "one press, one step back";

    ClickOnUi("Canvas/Play");
    ASSERT_TRUE(RunUntil([&] { return Logged("Task: Put the teddy away"); }, 20));
    KeyPress(SDLK_ESCAPE);
    EXPECT_TRUE(shown("HUD/Pause"));
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "paused";
    PadPress(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(shown("HUD/Pause"));
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "resumed";
}

}  // namespace
