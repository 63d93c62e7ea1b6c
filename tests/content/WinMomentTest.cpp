// The win moment in each gameplay scene that wires it: when the mission-complete panel opens, the
// player's figure hops and plays its cheering state.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "tests/TestSupport.h"

namespace {

struct Scene {
    const char* name;
    int level;  // "Activity": a level that the scene plays
};

const Scene kScenes[] = {{"House", 0}, {"Town", 3}};

TEST(WinMoment, ThePlayerCheersWhenTheMissionCompletePanelOpens) {
    for (const Scene& s : kScenes) {
        SCOPED_TRACE(s.name);
        test::TestWorld world;
        engine::Prefs::SetInt("Activity", s.level);
        for (const std::string& p : world.World().Service<engine::SceneManager>().LoadNow(s.name)) ADD_FAILURE() << p;
        world.Frames(2);
        engine::GameObject* hud = engine::GameObject::Find("HUD");
        ASSERT_NE(hud, nullptr);
        engine::Transform* panel = hud->transform()->Find("MissionComplete");
        ASSERT_NE(panel, nullptr);
        auto* animation = engine::GameObject::Find("Player")->GetComponent<engine::AnimationController>();
        ASSERT_NE(animation, nullptr);
        EXPECT_FALSE(animation->CurrentState().IsName("Cheer"));
        panel->gameObject()->SetActive(true);
        world.Frames(2);
        EXPECT_TRUE(animation->CurrentState().IsName("Cheer")) << animation->CurrentState().name;
    }
}

}  // namespace
