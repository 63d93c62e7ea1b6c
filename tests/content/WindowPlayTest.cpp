// The game played in a window with synthetic events: in the test yard, holding W, or pressing the
// on-screen stick with the mouse and dragging it up, walks the player forward; the first level is played
// as a child would, a gamepad skipping the intro and going on at the end, the mouse and a finger dragging
// each toy from where it lies in the room into the toy box.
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
    /// Where an object of the room is seen through the main camera.
    static Vector2 OnScreen(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {};
        const Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(object->transform()->Position());
        return {screen.x, screen.y};
    }
    /// A press on an object, moved in a few steps to where another is seen, and lifted there: with the
    /// mouse, or else with a finger.
    void DragTo(const std::string& object, const std::string& to, bool mouse) {
        const Vector2 from = OnScreen(object), end = OnScreen(to);
        constexpr int kSteps = 6;
        if (mouse) test::PushMouseButton(from, true);
        else test::PushFinger(SDL_FINGERDOWN, 5, from);
        world.Frames(1);
        for (int i = 1; i <= kSteps; ++i) {
            const Vector2 was = from + (end - from) * (static_cast<float>(i - 1) / kSteps);
            const Vector2 at = from + (end - from) * (static_cast<float>(i) / kSteps);
            if (mouse) test::PushMouseMove(was, at);
            else test::PushFinger(SDL_FINGERMOTION, 5, at);
            world.Frames(1);
        }
        if (mouse) test::PushMouseButton(end, false);
        else test::PushFinger(SDL_FINGERUP, 5, end);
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

TEST_F(LevelWindowTest, TheFirstLevelIsPlayedWithTheMouseAndAFingerOnTheToysAndAGamepad) {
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
    // The ball is not the one yet: dragged to the box, it goes back to the rug.
    const Vector3 ballHome = engine::GameObject::Find("Level 1/Toys/Ball")->transform()->Position();
    DragTo("Level 1/Toys/Ball", "Level 1/ToyBox/TeddyPlace/Pose", true);
    world.Frames(60);
    EXPECT_LT(engine::Distance(engine::GameObject::Find("Level 1/Toys/Ball")->transform()->Position(), ballHome),
              0.05f);
    struct Toy {
        const char* path;
        const char* place;
        bool mouse;
        const char* next;
    };
    for (const Toy& toy : {Toy{"Level 1/Toys/Teddy", "Level 1/ToyBox/TeddyPlace/Pose", true, "Task: Now put the ball away"},
                           Toy{"Level 1/Toys/Ball", "Level 1/ToyBox/BallPlace/Pose", false, "Task: Last, put the blocks away"},
                           Toy{"Level 1/Toys/Blocks", "Level 1/ToyBox/BlocksPlace/Pose", true, "Task: All tidy!"}}) {
        const engine::GameObject* object = engine::GameObject::Find(toy.path);
        DragTo(toy.path, toy.place, toy.mouse);
        EXPECT_TRUE(RunUntil([&] { return Logged(toy.next); }, 1.5))
            << toy.path << (toy.mouse ? " dragged with the mouse" : " dragged with a finger");
        EXPECT_EQ(object->transform()->Parent(), engine::GameObject::Find(toy.place)->transform())
            << toy.path << " is in the box";
    }
    ASSERT_TRUE(RunUntil([&] { return Logged("Level 1 Activity Completed"); }, 3));
    world.Frames(2);
    PadPress(SDL_CONTROLLER_BUTTON_A);  // A presses the focused button: next
    EXPECT_TRUE(RunUntil([&] { return Logged("Get Dressed Activity Start"); }, 10));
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
