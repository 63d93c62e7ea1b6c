// Queries through the components: layer masks, the default raycast layers, trigger zones seen or not,
// and what a hit names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "tests/TestSupport.h"
#include "tests/engine/physics/SceneTestSupport.h"

namespace engine::physics::test {
namespace {

// Along +z from the origin: a trigger zone at 2 m, a wall that rays ignore at 4 m, a crate (a rigid
// body on the Player layer) at 6 m and a wall on the Ground layer at 8 m.
const char* kCorridor = R"(
scene: Corridor
objects:
  - name: Zone
    position: [0, 0, 2]
    components:
      - type: BoxCollider
        size: [2, 2, 0.5]
        isTrigger: true
  - name: Glass
    layer: Ignore Raycast
    position: [0, 0, 4]
    components:
      - type: BoxCollider
        size: [2, 2, 0.5]
  - name: Crate
    layer: Player
    position: [0, 0, 6]
    components:
      - type: RigidBody
        isKinematic: true
      - type: BoxCollider
        size: [2, 2, 0.5]
  - name: Wall
    layer: Ground
    position: [0, 0, 8]
    components:
      - type: BoxCollider
        size: [2, 2, 0.5]
)";

// Sets one bit per named layer. Each name must be a layer the loaded content knows, because its
// number is used as the shift count and has to lie in 0 to 31.
LayerMask MaskOf(std::initializer_list<const char*> names) {
    LayerMask mask = LayerMask::Nothing();
    for (const char* name : names) mask.value |= 1u << engine::Layers::NameToLayer(name);
    return mask;
}

// Each test gets its own fixture and so a freshly loaded corridor; moving or disabling objects in
// one test does not reach the next.
struct QueryTest : ::testing::Test {
    QueryTest() { world.LoadSceneText(kCorridor); }
    ::test::TestWorld world;
};

// The mask is a plain function pointer, so the lambdas given for it cannot capture anything.
struct RayCase {
    const char* name;
    LayerMask (*mask)();  // layers are named once the content is read
    QueryTriggers triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
};

class RaycastMaskTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

// The ray runs along the corridor's axis, so every collider lies in its path and only the mask,
// the trigger choice and the length decide which one is hit.
TEST_P(RaycastMaskTest, HitsTheFirstColliderTheMaskAndTriggerChoiceLetThrough) {
    const RayCase& c = GetParam();
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask(), c.triggers);
    if (!c.expected) {
        // The message part runs only when the check fails, which is when there is a hit to read
        // the name from.
        EXPECT_FALSE(hit) << hit->collider->gameObject()->Name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->Name(), c.expected);
}

// The boxes are 0.5 m deep, so the wall's near face is at 8 - 0.25 = 7.75 m, just out of reach of
// the 7.5 m ray in TooShort. The first two cases differ only in the trigger choice, which moves
// the hit from Zone to Crate.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTest,
    ::testing::Values(RayCase{"DefaultLayersSeeTriggers", [] { return Physics::kDefaultRaycastLayers; },
                              QueryTriggers::Collide, Physics::kInfinity, "Zone"},
                      RayCase{"DefaultLayersSkipIgnoreRaycast", [] { return Physics::kDefaultRaycastLayers; },
                              QueryTriggers::Ignore, Physics::kInfinity, "Crate"},
                      RayCase{"EverythingSeesIgnoreRaycast", [] { return LayerMask::Everything(); },
                              QueryTriggers::Ignore, Physics::kInfinity, "Glass"},
                      RayCase{"OneLayer", [] { return MaskOf({"Ground"}); }, QueryTriggers::Collide,
                              Physics::kInfinity, "Wall"},
                      RayCase{"TooShort", [] { return MaskOf({"Ground"}); }, QueryTriggers::Collide, 7.5f,
                              nullptr},
                      RayCase{"NoLayer", [] { return LayerMask::Nothing(); }, QueryTriggers::Collide,
                              Physics::kInfinity, nullptr}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(QueryTest, HitNamesItsColliderBodyAndPlace) {
    // The direction has length 2 on purpose of the check below: the distance must still come out
    // in metres. The crate's near face is at 6 - 0.25 = 5.75, and the normal points back towards
    // the ray's start.
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2}, Physics::kInfinity, MaskOf({"Player"}));
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {0, 0, 5.75f}, 1e-4f);
    ExpectNear(hit->normal, {0, 0, -1}, 1e-4f);
    EXPECT_NEAR(hit->distance, 5.75f, 1e-4f);
    EXPECT_EQ(hit->rigidbody, Get<RigidBody>("Crate"));
    EXPECT_EQ(hit->transform, Object("Crate")->transform());
    // The wall has no RigidBody, so the hit names no body, yet its transform is still the wall's.
    const auto wall = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, MaskOf({"Ground"}));
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->rigidbody, nullptr);
    EXPECT_EQ(wall->transform, Object("Wall")->transform());
}

// Leaves the trigger choice at its default, under which Zone is listed too. The comparison covers
// order as well as content.
TEST_F(QueryTest, RaycastAllListsEachColliderNearestFirst) {
    std::vector<std::string> names;
    for (const RaycastHit& hit :
         Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, LayerMask::Everything()))
        names.push_back(hit.collider->gameObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Glass", "Crate", "Wall"}));
}

TEST_F(QueryTest, SphereCastAndOverlapSphereSeeTheColliders) {
    // Zone is skipped as a trigger and Glass by the default layers, which leaves Crate. The
    // distance is how far the sphere's centre travels: it stops one radius short of the face, at
    // 5.75 - 0.5 = 5.25.
    const auto swept = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, Physics::kInfinity,
                                           Physics::kDefaultRaycastLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->collider->gameObject()->Name(), "Crate");
    EXPECT_NEAR(swept->distance, 5.25f, 0.01f);
    std::vector<std::string> near;
    // The sphere covers z 1.5 to 4.5 on the axis, which takes in Zone (1.75 to 2.25) and Glass
    // (3.75 to 4.25) but ends short of Crate at 5.75.
    for (Collider* c : Physics::OverlapSphere({0, 0, 3}, 1.5f)) near.push_back(c->gameObject()->Name());
    EXPECT_EQ(near, (std::vector<std::string>{"Zone", "Glass"}));
}

// No step or sync runs between a change and the next ray, so each change has to reach the queries
// by itself. Zone is switched off through its component and Glass through its object.
TEST_F(QueryTest, DisabledAndDeactivatedCollidersAreOutOfQueriesAtOnce) {
    // Gives the name of the nearest collider on any layer, or an empty string when nothing is hit.
    const auto first = [] {
        const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, LayerMask::Everything());
        return hit ? hit->collider->gameObject()->Name() : std::string();
    };
    Get<Collider>("Zone")->SetEnabled(false);
    EXPECT_EQ(first(), "Glass");
    Object("Glass")->SetActive(false);
    EXPECT_EQ(first(), "Crate");
    // Enabling must put the collider back at its old place, in front of Crate.
    Get<Collider>("Zone")->SetEnabled(true);
    EXPECT_EQ(first(), "Zone");
}

// Unlike enabling and disabling, a moved transform reaches queries only at a sync. The wall's near
// face goes from 8 - 0.25 = 7.75 to 1 - 0.25 = 0.75, and the first ray must still find the old
// place.
TEST_F(QueryTest, MovedTransformIsSeenAfterSyncTransforms) {
    Object("Wall")->transform()->SetPosition({0, 0, 1});
    // The mask keeps the other colliders out, so the distance is always that of the wall.
    const auto ground = [] {
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, MaskOf({"Ground"}));
    };
    EXPECT_NEAR(ground()->distance, 7.75f, 1e-4f) << "where the last step left it";
    Physics::SyncTransforms();
    EXPECT_NEAR(ground()->distance, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace engine::physics::test
