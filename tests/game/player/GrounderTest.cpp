/*
 * Checks the ground probe against real box colliders, calling it directly instead of through a
 * component's tick. The fixture loads a narrow floor, a trigger zone just above it and a tilted
 * slab, and its Probe helper places the character and makes one call. The result comes back in two
 * ways: the returned flag, and the height or rotation written to the character's transform. The
 * offset list, speed and rotation flag are set on the probe before the call.
 */
#include "game/player/Grounder.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/player/LumeMethods.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace {

using engine::Vector3;

// Ground 2 m wide in x and 10 m long in z, top at y = 0, with a trigger zone above it; a slope far off.
const char* kScene = R"(scene: Probe
objects:
  - name: Ground
    layer: Ground
    components:
      - {type: BoxCollider, size: [2, 1, 10], center: [0, -0.5, 0]}
  - name: Zone
    layer: Ground
    position: [0, 0.1, 0]
    components:
      - {type: BoxCollider, isTrigger: true, size: [2, 0.05, 10]}
  - name: Slope
    layer: Ground
    position: [50, 0, 0]
    rotation: [0, 0, 20]
    components:
      - {type: BoxCollider, size: [10, 1, 10], center: [0, -0.5, 0]}
  - name: Character
)";

struct GrounderTest : ::testing::Test {
    test::TempContent content;
    test::TestWorld world{test::PreparedPlayerContent(content)};
    Lume::Grounder probe;
    engine::Transform* character = nullptr;
    // Bit 10 has to match the layer named Ground in the scene; the mask test moves to bit 11 to
    // make the same probe miss.
    engine::LayerMask ground{1u << 10};

    void SetUp() override {
        world.LoadSceneText(kScene, "Probe");
        world.Frames(1);
        character = engine::GameObject::Find("Character")->transform();
    }
    bool Probe(Vector3 at, float d = 0.2f, float o = 0.1f) {
        character->SetPosition(at);
        return probe.Grounded(character, d, o, ground);
    }
};

TEST_F(GrounderTest, WithoutOffsetsThereIsNeverGround) {
    // A height of 0.05 is within the default reach, so the empty offset list is what gives false.
    EXPECT_FALSE(Probe({0, 0.05f, 0}));
    EXPECT_EQ(character->Position().y, 0.05f);
}

// A missed probe counts as the character's own height, and so does the character itself.
TEST_F(GrounderTest, HeightIsDampedTowardTheAverageWithMissesAsOwnHeight) {
    // The floor ends at x = 1, so the offset at 3 misses while the one at the centre hits.
    probe.GroundCheckOffset = {{0, 0, 0}, {3, 0, 0}};
    const float y0 = 0.05f;
    ASSERT_TRUE(Probe({0, y0, 0}));
    // The terms are the character, the hit at height 0 and the miss: 0.1 / 3, about 0.033.
    const float target = (y0 + 0 + y0) / 3;
    EXPECT_NEAR(character->Position().y, LumeMethods::Damp(y0, target, 15, engine::Time::DeltaTime()), 1e-5);
    EXPECT_EQ(character->Position().x, 0);
    EXPECT_EQ(character->Position().z, 0);
}

TEST_F(GrounderTest, ProbeReachesFromDistanceAboveToOffsetBelowTheFeet) {
    probe.GroundCheckOffset = {{0, 0, 0}};
    struct Case {
        float y, d, o;
        bool hit;
    };
    // With d = 0.2 and o = 0.1, feet at 0.09 reach down to -0.01 and hit, while 0.11 stops at 0.01
    // above the floor. Feet at -0.15 start from 0.05 and hit; at -0.25 the probe starts below the
    // surface and misses.
    const Case cases[] = {
        {0.09f, 0.2f, 0.1f, true},   {0.11f, 0.2f, 0.1f, false},   {-0.15f, 0.2f, 0.1f, true},
        {-0.25f, 0.2f, 0.1f, false}, {0.005f, 0.01f, 0.01f, true}, {0.001f, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(Probe({0, c.y, 0}, c.d, c.o), c.hit);
        if (!c.hit) {
            EXPECT_EQ(character->Position().y, c.y) << "a miss leaves the transform alone";
        }
    }
}

TEST_F(GrounderTest, OffsetsTurnWithTheCharacterAndTheMaskAndTriggersAreRespected) {
    probe.GroundCheckOffset = {{3, 0, 0}};
    EXPECT_FALSE(Probe({0, 0, 0}));
    // At z = -3 the turned offset is over the floor, which runs to z = -5.
    character->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // the offset now points to -z
    EXPECT_TRUE(Probe({0, 0, 0}));
    ground = engine::LayerMask{1u << 11};
    EXPECT_FALSE(Probe({0, 0, 0}));
}

TEST_F(GrounderTest, TriggerZonesAreNotGround) {
    probe.GroundCheckOffset = {{0, 0, 0}};
    // So large a speed reaches the target in one call, so the average can be read straight from
    // the height: (0.15 + 0) / 2. Counting the zone would give 0.1375.
    probe.PositionSpeed = 1e6f;
    ASSERT_TRUE(Probe({0, 0.15f, 0}, 0.2f, 0.2f));
    // Half-way between the own height and the ground; the zone's top at 0.125 is passed through.
    EXPECT_NEAR(character->Position().y, 0.075f, 1e-4);
}

TEST_F(GrounderTest, HandleRotationTiltsTowardTheGroundNormal) {
    probe.GroundCheckOffset = {{0, 0, 0}};
    probe.HandleRotation = true;
    const Vector3 normal = engine::Quaternion::Euler(0, 0, 20) * Vector3::Up();
    ASSERT_TRUE(Probe({50, 0, 0}));
    const float before = engine::Angle(engine::Quaternion::Identity(),
                                       engine::Quaternion::FromToRotation(Vector3::Up(), normal));
    const float after =
        engine::Angle(character->Rotation(), engine::Quaternion::FromToRotation(Vector3::Up(), normal));
    EXPECT_LT(after, before);
    // The slope is 20 degrees, so at 60 frames a second one call should take off about 20 x 3 / 60
    // = 1 degree.
    EXPECT_NEAR(before - after, before * 3 * engine::Time::DeltaTime(), 0.05f);
}

}  // namespace
