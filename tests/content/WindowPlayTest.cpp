// The test yard played in a window: holding W, or pressing the on-screen stick with the mouse and
// dragging it up, walks the player forward.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

}  // namespace
