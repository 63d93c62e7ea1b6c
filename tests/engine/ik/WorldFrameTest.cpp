// The solvers' world frames agree with the transforms they are read from, in chains with turns and
// uneven scales, and in chains deeper than one walk composes at once.
#include "engine/ik/WorldFrame.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void ExpectSame(const engine::WorldFrame& frame, const Transform& t) {
    EXPECT_LT(engine::Distance(frame.position, t.Position()), 1e-3f);
    EXPECT_LT(engine::Angle(frame.rotation, t.Rotation()), 0.05f);
    EXPECT_LT(engine::Distance(frame.scale, t.LossyScale()), 1e-4f);
}

TEST(WorldFrame, MatchesTheTransformsOfShallowAndDeepChains) {
    test::TestWorld world;
    world.LoadSceneText("scene: Test\nobjects: []\n");
    for (const int depth : {1, 5, 70}) {
        SCOPED_TRACE(depth);
        Transform* bone = GameObject::Create("Root")->transform();
        bone->SetPosition({1, 2, 3});
        for (int i = 1; i < depth; ++i) {
            Transform* child = GameObject::Create("Bone")->transform();
            child->SetParent(bone, false);
            child->SetLocalPosition({0.1f, 0.05f * static_cast<float>(i % 3), -0.02f});
            child->SetLocalEulerAngles({3.0f * static_cast<float>(i % 5), 7, -2});
            // Only the chain of 70 reaches i = 7, where the first uneven scale is set, so the
            // bones after it sit under turned and unevenly scaled parents.
            child->SetLocalScale(i % 7 == 0 ? Vector3{1.1f, 0.9f, 1.0f} : Vector3::One());
            bone = child;
        }
        ExpectSame(engine::WorldFrame::Of(bone), *bone);
        // One step from the parent's frame must give the same result as the whole walk. At depth 1
        // there is no parent and the check is skipped.
        if (Transform* parent = bone->Parent()) ExpectSame(engine::WorldFrame::Of(parent).Child(*bone), *bone);
    }
    // A null parent stands for the world itself, so a root's frame is its own transform. Three
    // objects are named Root by now, but each stands at (1, 2, 3), so it does not matter which one
    // Find returns.
    ExpectSame(engine::WorldFrame::Of(nullptr).Child(*GameObject::Find("Root")->transform()),
               *GameObject::Find("Root")->transform());
}

}  // namespace
