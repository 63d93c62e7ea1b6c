/*
 * Checks the shared maths and transform helpers, together with the small align component and the
 * min-max range. The pure functions run as plain tests on tables of numbers. Those that need
 * transforms use a fixture with an empty scene, where each test creates the objects it wants at
 * given world positions. Smoothed calls depend on the engine's frame time, so a frame is run
 * before they are made.
 */
#include "game/player/LumeMethods.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/Align.h"
#include "game/player/MinMax.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

struct LumeMethodsTest : ::testing::Test {
    test::TestWorld world;

    void SetUp() override { world.LoadSceneText("scene: Empty\nobjects: []\n"); }

    // Makes a new object on every call, even for a repeated name, so the returned pointer is the
    // way to reach it.
    Transform* At(Vector3 position, const char* name = "T") {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(position);
        return t;
    }
};

TEST(Damp, FractionIsOneMinusExpOfSpeedTimesDt) {
    struct Case {
        float source, target, speed, dt, expected;
    };
    // The result is source + (target - source) x (1 - exp(-speed x dt)). From 0 to 10 at speed 1
    // for one second that is 6.32. Speed -1 would give a fraction of -1.72 and move away from the
    // target, hence the clamp.
    const Case cases[] = {
        {0, 10, 1, 1, 10 * (1 - std::exp(-1.0f))},
        {0, 10, 1e6f, 1, 10},  // a very large speed * dt gives the target
        {3, 10, 0, 1, 3},      // speed 0 gives the source
        {5, -5, 2, 0.25f, 5 - 10 * (1 - std::exp(-0.5f))},
        {0, 10, -1, 1, 0},  // a negative fraction is clamped to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(LumeMethods::Damp(c.source, c.target, c.speed, c.dt), c.expected, 1e-4);
        // The z values mirror x, which shows that the vector form treats its components separately
        // and works in both directions.
        const Vector3 v = LumeMethods::Damp(Vector3{c.source, 0, -c.source}, Vector3{c.target, 0, -c.target},
                                            c.speed, c.dt);
        EXPECT_NEAR(v.x, c.expected, 1e-4);
        EXPECT_NEAR(v.z, -c.expected, 1e-4);
    }
}

TEST(Damp, HalvingTheStepTwiceLandsWhereOneWholeStepDoes) {
    const float once = LumeMethods::Damp(0.0f, 1.0f, 3, 0.1f);
    // Two half steps leave exp(-0.15) squared of the gap, the same as exp(-0.3) for one whole
    // step: both land at 0.259. This makes the damping independent of the frame rate.
    const float twice = LumeMethods::Damp(LumeMethods::Damp(0.0f, 1.0f, 3, 0.05f), 1.0f, 3, 0.05f);
    EXPECT_NEAR(once, twice, 1e-6);
}

TEST_F(LumeMethodsTest, AlignSnapsPositionAndRotationTogether) {
    Transform* parent = At({1, 2, 3}, "Parent");
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    Transform* target = At({}, "Target");
    // The parent is moved and turned, so copying the pose as local values would put the target in
    // the wrong place.
    target->SetParent(parent, false);
    Transform* to = At({-4, 1, 7}, "To");
    to->SetRotation(Quaternion::Euler(10, 30, 0));
    LumeMethods::Align(target, to);
    EXPECT_LT(engine::Distance(target->Position(), to->Position()), 1e-4);
    EXPECT_LT(engine::Angle(target->Rotation(), to->Rotation()), 1e-2);
}

TEST_F(LumeMethodsTest, AlignComponentSnapsAndUnparents) {
    Transform* parent = At({0, 5, 0}, "Parent");
    Transform* self = At({1, 5, 0}, "Self");
    self->SetParent(parent, true);
    auto* align = self->gameObject()->AddComponent<Lume::Align>();
    align->UnParent();
    EXPECT_EQ(self->Parent(), nullptr);
    // The local position under the parent was (1, 0, 0); unparenting has to keep the world
    // position instead.
    EXPECT_LT(engine::Distance(self->Position(), Vector3{1, 5, 0}), 1e-5);
    Transform* mark = At({9, 0, 9}, "Mark");
    align->AlignTransform(mark);
    EXPECT_LT(engine::Distance(self->Position(), mark->Position()), 1e-5);
}

TEST_F(LumeMethodsTest, LookAtTurnsAboutTheVerticalAxisOnly) {
    struct Case {
        Vector3 target;
        float yaw;
    };
    // Height plays no part: (3, 4, 3) gives 45 degrees from x and z alone, and (-2, -9, 0) gives
    // -90, compared as 270.
    const Case cases[] = {
        {{0, 0, 5}, 0},
        {{5, 0, 0}, 90},
        {{3, 4, 3}, 45},
        {{-2, -9, 0}, 270},
    };
    Transform* t = At({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        // Starts with pitch and roll, so the zero checks below prove that LookAt clears them.
        t->SetRotation(Quaternion::Euler(30, 0, 20));
        LumeMethods::LookAt(c.target, t);
        const Vector3 angles = t->EulerAngles();
        EXPECT_NEAR(angles.x, 0, 1e-3);
        EXPECT_NEAR(angles.z, 0, 1e-3);
        EXPECT_NEAR(std::fmod(angles.y + 360, 360), c.yaw, 1e-2);
    }
}

TEST_F(LumeMethodsTest, LookAtATargetStraightAboveHasNoPitch) {
    Transform* t = At({1, 0, 1});
    t->SetRotation(Quaternion::Euler(0, 40, 0));
    // With no horizontal part there is no yaw to aim for, so the test asks only for a level
    // forward of unit length.
    LumeMethods::LookAt({1, 10, 1}, t);
    const Vector3 forward = t->Forward();
    EXPECT_NEAR(forward.y, 0, 1e-4);
    EXPECT_NEAR(forward.x * forward.x + forward.z * forward.z, 1, 1e-4);
}

TEST_F(LumeMethodsTest, SmoothedLookAtGoesPartOfTheWayEachFrame) {
    world.Frames(1);
    Transform* t = At({});
    LumeMethods::LookAt({10, 0, 0}, t, 5);
    const float dt = engine::Time::DeltaTime();
    // At 60 frames a second this is about 7.2 of the 90 degrees after one call.
    const float expected = 90 * (1 - std::exp(-dt * 5));
    EXPECT_NEAR(t->EulerAngles().y, expected, 0.05);
}

TEST_F(LumeMethodsTest, ClosestTransformPrefersTheEarlierOfEqualDistances) {
    Transform* a = At({2, 0, 0}, "A");
    Transform* b = At({-2, 0, 0}, "B");
    Transform* c = At({0, 0, 1}, "C");
    Transform* from = At({}, "From");
    using List = std::vector<engine::Ref<Transform>>;
    EXPECT_EQ(LumeMethods::GetClosestTranfrom(List{}, from), nullptr);
    // Both are 2 away from the origin, so the list order decides; the swapped list on the next
    // line gives the other one.
    EXPECT_EQ(LumeMethods::GetClosestTranfrom(List{a, b}, from), a);
    EXPECT_EQ(LumeMethods::GetClosestTranfrom(List{b, a}, from), b);
    EXPECT_EQ(LumeMethods::GetClosestTranfrom(List{a, b, c}, from), c);
    // From x = -3 the distances are 5, 1 and about 3.16, so B wins although C was nearest to the
    // origin.
    EXPECT_EQ(LumeMethods::GetClosestTranfrom(List{a, b, c}, Vector3{-3, 0, 0}), b);
    auto* ca = a->gameObject()->AddComponent<engine::SphereCollider>();
    auto* cb = b->gameObject()->AddComponent<engine::SphereCollider>();
    // The collider form returns the transform of the collider's object, with the same rule for
    // ties.
    EXPECT_EQ(LumeMethods::GetClosestTranfrom(std::vector<engine::Ref<engine::Collider>>{cb, ca}, from), b);
    EXPECT_EQ(LumeMethods::GetClosestTranfrom(std::vector<engine::Ref<engine::Collider>>{}, from), nullptr);
}

TEST(BoolCondition, ChoosesByTheFlagForEveryValueType) {
    EXPECT_EQ(LumeMethods::BoolCondition(true, 1.5f, 2.5f), 1.5f);
    EXPECT_EQ(LumeMethods::BoolCondition(false, 1.5f, 2.5f), 2.5f);
    EXPECT_EQ(LumeMethods::BoolCondition(false, engine::Color::Red(), engine::Color::Blue()),
              engine::Color::Blue());
    // A local enum shows that the helper takes types it has no overload for.
    enum class Mode { A, B };
    EXPECT_EQ(LumeMethods::BoolCondition(false, Mode::A, Mode::B), Mode::B);
}

TEST_F(LumeMethodsTest, MinMaxClampsAndDrawsWithinBothEnds) {
    const MinMax range(2, 5);
    EXPECT_EQ(range.Clamp(1), 2);
    EXPECT_EQ(range.Clamp(9), 5);
    EXPECT_EQ(range.Clamp(3), 3);
    // Random draws can prove only the bounds, so many are taken; either end is an allowed value.
    for (int i = 0; i < 200; ++i) {
        const float v = range.RandomValue();
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
    }
    EXPECT_EQ(MinMax(4, 4).RandomValue(), 4);
    MinMax reversed(5, 2);  // nothing keeps min below max
    // SetMax neither swaps the ends nor raises the new value to the minimum, so 5 and 1 both stay
    // as given.
    reversed.SetMax(1);
    EXPECT_EQ(reversed.Min(), 5);
    EXPECT_EQ(reversed.Max(), 1);
}

}  // namespace
