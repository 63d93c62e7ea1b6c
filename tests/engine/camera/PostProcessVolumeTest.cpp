// The picture's look comes from the enabled global post-processing volume of highest priority that has a
// profile and a weight (ties: the latest enabled); a volume without a profile, such as a cut-scene's look
// between its clips, leaves the one below it showing.
#include <gtest/gtest.h>

#include "engine/camera/CameraSystem.h"
#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/GameObject.h"
#include "tests/TestSupport.h"

namespace {

using engine::PostProcessVolume;

struct PostProcessVolumeTest : ::testing::Test {
    PostProcessVolumeTest() { tw.World().CreateScene("Test", "", 0); }
    PostProcessVolume* Make(const char* name, float priority, engine::PostProcessProfile* look) {
        auto* volume = engine::GameObject::Create(name)->AddComponent<PostProcessVolume>();
        volume->priority = priority;
        volume->SetProfile(look);
        return volume;
    }
    const PostProcessVolume* Active() { return engine::CameraSystem::Get().ActiveVolume(); }

    test::TestWorld tw;
    engine::PostProcessProfile day, party;
};

TEST_F(PostProcessVolumeTest, TheHighestPriorityVolumeWithAProfileAndWeightShows) {
    EXPECT_EQ(Active(), nullptr);
    PostProcessVolume* rig = Make("Rig", 0, &day);
    PostProcessVolume* scene = Make("Cutscene", 10, nullptr);
    EXPECT_EQ(Active(), rig) << "no profile: the rig's shows through";
    scene->SetProfile(&party);
    EXPECT_EQ(Active(), scene);
    scene->weight = 0;
    EXPECT_EQ(Active(), rig) << "weight 0";
    scene->weight = 1;
    scene->isGlobal = false;
    EXPECT_EQ(Active(), rig) << "a local volume";
    scene->isGlobal = true;
    scene->gameObject()->SetActive(false);
    EXPECT_EQ(Active(), rig) << "disabled";
    PostProcessVolume* later = Make("Later", 0, &party);
    EXPECT_EQ(Active(), later) << "equal priority: the latest enabled";
    engine::Object::DestroyImmediate(later->gameObject());
    EXPECT_EQ(Active(), rig) << "destroyed";
}

}  // namespace
