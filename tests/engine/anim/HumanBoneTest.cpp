// Humanoid bones are child transforms of the animated object: by the component's mapping, else the
// asset's, else the bone's own name anywhere below the object.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace test {
namespace {

using engine::HumanBone;

// Hero gets a small skeleton in which some transforms carry a bone's name and others, such as
// Hand_R and Grip, can only be found through a mapping.
class HumanBoneTest : public AnimTest {
  protected:
    // The asset maps LeftFoot to Foot_L, but no child of that name is created, so that mapping
    // leads nowhere.
    HumanBoneTest() {
        WriteController("rig",
                        "states: [{name: Idle}]\nbones:\n  - {bone: RightHand, path: Armature/Hips/Hand_R}\n"
                        "  - {bone: LeftFoot, path: Foot_L}\n");
        animation = Animated("rig");
        Child("Armature/Hips/Spine/Chest/Neck/Head");
        Child("Armature/Hips/Hand_R");
        Child("Armature/Hips/Grip");
    }
    /// Creates the chain of children below the animated object; returns the last.
    engine::Transform* Child(const std::string& path) {
        engine::Transform* parent = animation->transform();
        size_t start = 0;
        // After the last name start is one past the end of the path, which ends the loop. Paths
        // must not be empty or end in a slash, as either would ask for a child without a name.
        while (start <= path.size()) {
            const size_t slash = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, slash - start);
            // Existing children are reused, so the three chains share one Armature/Hips instead of
            // making copies that would leave a name ambiguous.
            engine::Transform* next = parent->Find(name);
            if (!next) {
                next = engine::GameObject::Create(name)->transform();
                next->SetParent(parent, false);
            }
            parent = next;
            start = slash + 1;
        }
        return parent;
    }
    engine::Transform* Bone(HumanBone bone) { return animation->GetBoneTransform(bone); }

    engine::AnimationController* animation;
};

TEST_F(HumanBoneTest, UnmappedBoneIsFoundByItsNameAnywhereBelow) {
    EXPECT_EQ(Bone(HumanBone::Head), animation->transform()->Find("Armature/Hips/Spine/Chest/Neck/Head"));
    EXPECT_EQ(Bone(HumanBone::Hips), animation->transform()->Find("Armature/Hips"));
}

// Hand_R does not match the bone's own name, so only the mapping can find it.
TEST_F(HumanBoneTest, AssetMappingNamesAPathFromTheObject) {
    EXPECT_EQ(Bone(HumanBone::RightHand), animation->transform()->Find("Armature/Hips/Hand_R"));
}

// The asset's Hand_R exists as well, so the result shows which mapping is asked first. Grip is a
// bare name and is still found two levels further down.
TEST_F(HumanBoneTest, ComponentMappingWinsOverTheAssets) {
    animation->bones = {{HumanBone::RightHand, "Grip"}};
    EXPECT_EQ(Bone(HumanBone::RightHand), animation->transform()->Find("Armature/Hips/Grip"));
}

// The warning names the mapped transform and the bone, and asking again does not repeat it.
TEST_F(HumanBoneTest, MissingBoneIsNullWithOneWarningNamingIt) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bone(HumanBone::LeftFoot), nullptr);
    EXPECT_EQ(
        Warnings("AnimationController on Hero (anim/rig): no transform \"Foot_L\" for the bone LeftFoot"),
        1u);
}

}  // namespace
}  // namespace test
