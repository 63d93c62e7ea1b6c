/*
 * Checks how transforms combine with their parents and how the hierarchy may change. The fixture
 * builds one turned and scaled parent with a child whose numbers can be worked out by hand, and
 * most tests start from that pair. Later tests cover sibling order, path lookup, refused cycles
 * and moves between scenes. The last two attach a listener and check which writes reach it. Poses
 * are compared with a tolerance, since rotations bring rounding errors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformListener.h"
#include "engine/core/World.h"
#include "tests/TestSupport.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Parent at (1, 2, 3), turned 90 degrees about up (forward goes right, right goes back), scaled 2.
class TransformTest : public ::testing::Test {
  protected:
    TransformTest() : world(tw.World()) {
        world.CreateScene("Test", "", 0);
        parent = Make("Parent");
        parent->SetLocalPosition({1, 2, 3});
        parent->SetLocalEulerAngles({0, 90, 0});
        parent->SetLocalScale({2, 2, 2});
        child = Make("Child", parent);
        child->SetLocalPosition({1, 0, 0});
        child->SetLocalEulerAngles({0, 90, 0});
    }
    static Transform* Make(const char* name, Transform* under = nullptr) {
        Transform* t = GameObject::Create(name)->transform();
        // Passing false keeps the local values, so the new transform starts at its parent's
        // origin, unturned and with local scale 1.
        if (under) t->SetParent(under, false);
        return t;
    }

    // Has to be declared before the world reference, which is initialized from it.
    test::TestWorld tw;
    engine::World& world;
    Transform* parent;
    Transform* child;
};

TEST_F(TransformTest, WorldPoseComposesRotatedScaledParents) {
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and then moved by (1, 2, 3).
    EXPECT_TRUE(Near(child->Position(), {1, 2, 1}));
    EXPECT_TRUE(SameRotation(child->Rotation(), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(Near(child->Forward(), Vector3::Back()));
    EXPECT_TRUE(Near(child->LossyScale(), {2, 2, 2}));

    Transform* grandchild = Make("Grandchild", child);
    grandchild->SetLocalPosition({0, 0, 1});
    // The two quarter turns add up to a half turn and the scale of 2 carries down, so (0, 0, 1)
    // becomes (0, 0, -2) from the child's place.
    EXPECT_TRUE(Near(grandchild->Position(), {1, 2, -1}));
    EXPECT_TRUE(Near(grandchild->Forward(), Vector3::Back()));
}

// The parent is unturned to keep the sums per axis: 1 + 2*1, 2 + 1*1 and 3 + 3*1 give (3, 3, 6).
TEST_F(TransformTest, NonUniformScaleOfAnUnturnedParent) {
    parent->SetLocalEulerAngles({0, 0, 0});
    parent->SetLocalScale({2, 1, 3});
    child->SetLocalPosition({1, 1, 1});
    EXPECT_TRUE(Near(child->Position(), {3, 3, 6}));
    EXPECT_TRUE(Near(parent->InverseTransformPoint({3, 3, 6}), {1, 1, 1}));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParent) {
    child->SetPosition({1, 2, 1});
    EXPECT_TRUE(Near(child->LocalPosition(), {1, 0, 0}));
    child->SetPosition({5, 0, 0});
    // The way back in reverse order: subtracting the parent's position gives (4, -2, -3), undoing
    // the turn (3, -2, 4), and halving (1.5, -1, 2).
    EXPECT_TRUE(Near(child->LocalPosition(), {1.5f, -1, 2}));
    EXPECT_TRUE(Near(child->Position(), {5, 0, 0}));
    child->SetRotation(Quaternion::Identity());
    EXPECT_TRUE(SameRotation(child->LocalRotation(), Quaternion::Euler(0, -90, 0)));
    EXPECT_TRUE(Near(parent->TransformPoint(parent->InverseTransformPoint({7, -1, 4})), {7, -1, 4}));
    // A direction is turned but not scaled, so its length stays 1; a vector takes the scale too,
    // hence the 2 in the next check.
    EXPECT_TRUE(Near(parent->TransformDirection(Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(Near(parent->TransformVector(Vector3::Forward()), {2, 0, 0}));
}

TEST_F(TransformTest, ReparentKeepingTheWorldPose) {
    Transform* loose = Make("Loose");
    loose->SetPosition({5, 0, 0});
    loose->SetParent(parent, true);
    EXPECT_TRUE(Near(loose->Position(), {5, 0, 0}));
    EXPECT_TRUE(Near(loose->LocalPosition(), {1.5f, -1, 2}));
    // The parent doubles everything, so keeping the world size takes a local scale of one half.
    EXPECT_TRUE(Near(loose->LocalScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(SameRotation(loose->Rotation(), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(loose->LocalRotation(), Quaternion::Euler(0, -90, 0)));

    loose->SetParent(nullptr, true);
    EXPECT_TRUE(Near(loose->LocalPosition(), {5, 0, 0}));
    EXPECT_TRUE(Near(loose->LocalScale(), {1, 1, 1}));
}

TEST_F(TransformTest, ReparentKeepingTheLocalValues) {
    Transform* loose = Make("Loose");
    loose->SetPosition({5, 0, 0});
    loose->SetParent(parent, false);
    EXPECT_TRUE(Near(loose->LocalPosition(), {5, 0, 0}));
    // The unchanged local (5, 0, 0) is now read under the parent: scaled to (10, 0, 0), turned to
    // (0, 0, -10), moved to (1, 2, -7).
    EXPECT_TRUE(Near(loose->Position(), {1, 2, -7}));
    EXPECT_TRUE(Near(loose->LocalScale(), {1, 1, 1}));
}

TEST_F(TransformTest, SiblingOrderOfChildrenAndRoots) {
    Transform* second = Make("Second", parent);
    Transform* third = Make("Third", parent);
    EXPECT_EQ(parent->GetChild(0), child);
    EXPECT_EQ(parent->GetChild(2), third);
    // An index past either end gives null.
    EXPECT_EQ(parent->GetChild(3), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);
    third->SetAsFirstSibling();
    EXPECT_EQ(parent->Children(), (std::vector<Transform*>{third, child, second}));
    EXPECT_EQ(child->SiblingIndex(), 1);
    third->SetAsLastSibling();
    // The order before this call is child, second, third. The index is the place the child has
    // afterwards, so it changes places with second.
    child->SetSiblingIndex(1);
    EXPECT_EQ(parent->Children(), (std::vector<Transform*>{second, child, third}));

    Transform* root2 = Make("Root2");
    // Objects without a parent have an order as well, kept by their scene.
    EXPECT_EQ(parent->SiblingIndex(), 0);
    EXPECT_EQ(root2->SiblingIndex(), 1);
    root2->SetAsFirstSibling();
    EXPECT_EQ(world.ActiveScene()->RootObjects().front(), root2->gameObject());
    EXPECT_EQ(parent->SiblingIndex(), 1);
}

TEST_F(TransformTest, FindByRelativePath) {
    Transform* grandchild = Make("Grandchild", child);
    EXPECT_EQ(parent->Find("Child"), child);
    EXPECT_EQ(parent->Find("Child/Grandchild"), grandchild);
    EXPECT_EQ(parent->Find("Grandchild"), nullptr) << "only direct paths";
    EXPECT_EQ(parent->Find("Child/Nope"), nullptr);
    // An empty path means the transform itself.
    EXPECT_EQ(parent->Find(""), parent);
    EXPECT_EQ(grandchild->Root(), parent);
    EXPECT_TRUE(grandchild->IsChildOf(parent));
    EXPECT_FALSE(parent->IsChildOf(grandchild));
}

TEST_F(TransformTest, RefusesACycle) {
    Transform* grandchild = Make("Grandchild", child);
    // Neither a descendant nor the transform itself may become the parent. Both calls are logged
    // and leave the hierarchy and the poses as they were.
    parent->SetParent(grandchild);
    parent->SetParent(parent);
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(grandchild->Parent(), child);
    EXPECT_EQ(tw.Log().Count("Parent: cannot be parented to its own descendant"), 2u);
    EXPECT_TRUE(Near(child->Position(), {1, 2, 1}));
}

TEST_F(TransformTest, ReparentingAcrossScenesMovesTheSubtree) {
    engine::Scene* other = world.CreateScene("Other", "", 1);
    GameObject* holder = GameObject::Create("Holder", other);
    Transform* grandchild = Make("Grandchild", child);
    child->SetParent(holder->transform());
    EXPECT_EQ(child->gameObject()->GetScene(), other);
    EXPECT_EQ(grandchild->gameObject()->GetScene(), other);
    // Without a parent the child becomes a root of the scene it is in now and does not return to
    // its first one, so Other has two roots: Holder and Child.
    child->SetParent(nullptr);
    EXPECT_EQ(other->RootObjects().size(), 2u);
    EXPECT_EQ(parent->ChildCount(), 0);
}

// Writes down the name of each followed transform it hears about.
struct HeardLog : engine::TransformListener {
    std::vector<std::string> heard;
    void TransformChanged(Transform& followed) override { heard.push_back(followed.gameObject()->Name()); }
};

// Parent > Child > Grandchild, with Child followed: writes at or above it are heard, others are not.
TEST_F(TransformTest, ListenerHearsWritesToItsTransformAndItsParents) {
    Transform* grandchild = Make("Grandchild", child);
    Transform* sibling = Make("Sibling", parent);
    HeardLog log;
    child->SetListener(&log);
    struct Write {
        const char* what;
        std::function<void()> write;
        bool heard;
    };
    // The writes run in this order on the same transforms and are not undone, so each one starts
    // from the state left by those before it.
    const std::vector<Write> writes = {
        {"own position", [&] { child->SetLocalPosition({0, 1, 0}); }, true},
        {"own world rotation", [&] { child->SetRotation(Quaternion::Euler(0, 10, 0)); }, true},
        {"parent scale", [&] { parent->SetLocalScale({1, 1, 1}); }, true},
        {"parent world position", [&] { parent->Translate({1, 0, 0}); }, true},
        {"child of it", [&] { grandchild->SetLocalPosition({0, 0, 2}); }, false},
        {"sibling", [&] { sibling->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }, false},
    };
    for (const Write& w : writes) {
        log.heard.clear();
        w.write();
        // Checks whether a write was heard, not how often, so one write may notify more than once.
        EXPECT_EQ(!log.heard.empty(), w.heard) << w.what;
    }
    child->SetListener(nullptr);
    log.heard.clear();
    parent->SetLocalPosition({5, 5, 5});
    child->SetLocalPosition({5, 5, 5});
    EXPECT_TRUE(log.heard.empty()) << "no longer followed";
}

// A re-parented subtree takes its followers along: the new parents are heard, the old ones no longer.
TEST_F(TransformTest, ReparentedListenerFollowsItsNewParents) {
    Transform* other = Make("Other");
    Transform* grandchild = Make("Grandchild", child);
    HeardLog log;
    grandchild->SetListener(&log);
    child->SetListener(&log);
    parent->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(log.heard, (std::vector<std::string>{"Child", "Grandchild"})) << "parents before children";

    log.heard.clear();
    // Moves the grandchild along, and with it the listener set on it.
    child->SetParent(other);
    EXPECT_FALSE(log.heard.empty()) << "a new chain of parents is a change";
    log.heard.clear();
    parent->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(log.heard.empty()) << "the old parent is not followed any more";
    other->SetLocalPosition({1, 0, 0});
    // One write to the new parent is heard once for each of the two followed transforms.
    EXPECT_EQ(log.heard.size(), 2u);

    log.heard.clear();
    child->SetListener(nullptr);
    grandchild->SetParent(nullptr);
    // Drops whatever the move itself reported, so the next check sees just the write to the former
    // parent.
    log.heard.clear();
    other->SetLocalPosition({2, 0, 0});
    EXPECT_TRUE(log.heard.empty()) << "neither the unfollowed child nor the moved-away grandchild";
    // Leaving its parent has not removed the grandchild's listener, so its own writes are still
    // heard.
    grandchild->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(log.heard, (std::vector<std::string>{"Grandchild"}));
}

}  // namespace
