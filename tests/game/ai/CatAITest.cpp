/*
 * Tests CatAI in a small world built from text, in two ways: route tests let whole frames run and
 * watch the cat's position and current waypoint, while ground, air and jump tests set a pose,
 * velocity or animator state by hand and look at the result of a single Move call. Each test
 * starts with Load, which replaces the scene and sets `cat` and `ai`. The animator's walking
 * velocity and the agent's speed are both 1 m/s, so body and agent can keep pace.
 */
#include "game/ai/CatAI.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/GroundingIK.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "tests/TestSupport.h"

namespace {

using engine::Vector3;

// Walking at 1 m/s at full Forward; "Land" stops the agent.
const char* kCatController = R"(type: AnimationControllerAsset
parameters:
  - {name: Forward, type: Float}
  - {name: Turn, type: Float}
  - {name: Crouch, type: Bool}
  - {name: OnGround, type: Bool, defaultBool: true}
  - {name: Jump, type: Float}
  - {name: JumpLeg, type: Float}
defaultState: Grounded
states:
  - name: Grounded
    length: 0.8
    loop: true
    blendParameter: Forward
    motions: [{threshold: 0}, {threshold: 1, velocity: [0, 0, 1]}]
    transitions: [{to: Airborne, duration: 0.1, conditions: [{parameter: OnGround, mode: IfNot}]}]
  - name: Airborne
    loop: true
    transitions: [{to: Land, duration: 0.05, conditions: [{parameter: OnGround}]}]
  - name: Land
    length: 0.3
    transitions: [{to: Grounded, hasExitTime: true, exitTime: 1, duration: 0.1}]
)";

// Horizontal distance only, so the height of the body above a waypoint does not count.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// `content` is declared before `world`, so the folder outlives the world that reads from it.
struct CatTest : ::testing::Test {
    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
    engine::GameObject* cat = nullptr;
    CatAI* ai = nullptr;

    CatTest() {
        content.Write("build.yaml", "scenes: []\nlayers:\n  10: Ground\n  12: Cat\n");
        content.Write("assets/anim/cat.yaml", kCatController);
        // Created here and not in the member list, because the files above have to exist first.
        world = std::make_unique<test::TestWorld>(content.Dir());
    }
    /// A 20 m floor, the navigation mesh, the cat at `at` and its waypoints at `points` ("[x, y, z]"
    /// lines, one per waypoint); `extra` objects follow.
    void Load(Vector3 at, const std::vector<std::string>& points, const std::string& extra = "") {
        // The waypoints' order in this text is the order of the route. With no points the
        // `children:` key is left out and Route is an object without children.
        std::string waypoints;
        for (size_t i = 0; i < points.size(); ++i)
            waypoints += fmt::format("      - {{name: P{}, position: {}}}\n", i, points[i]);
        world->LoadSceneText(fmt::format(R"(scene: Cat
objects:
  - name: Floor
    layer: Ground
    components: [{{type: BoxCollider, size: [20, 1, 20], center: [0, -0.5, 0]}}]
  - name: Navigation
    components: [{{type: NavMesh, cellSize: 0.2, cellHeight: 0.1, tileSize: 32, agentRadius: 0.2, walkableLayers: [Ground]}}]
  - name: Route
    id: route
{}  - name: Cat
    layer: Cat
    position: [{}, {}, {}]
    components:
      - {{type: RigidBody, mass: 4}}
      - {{type: BoxCollider, size: [0.3, 0.3, 0.6], center: [0, 0.15, 0]}}
      - {{type: AnimationController, controller: {{asset: anim/cat}}}}
      - {{type: CatAI, CatWaypointsContainer: {{ref: route}}, GroundMask: [Ground], m_GroundCheckDistance: 0.15, m_JumpPower: 5}}
    children:
      - {{name: Agent, components: [{{type: NavAgent, speed: 1, radius: 0.2, stoppingDistance: 0.2}}]}}
      - {{name: Feet, components: [{{type: GroundingIK}}]}}
)",
                                         points.empty() ? "" : "    children:\n" + waypoints, at.x, at.y, at.z) +
                             extra,
                         "Cat");
        // One frame lets the cat set itself up; the first test checks its waypoints, target and
        // detached agent directly after this.
        world->Frames(1);
        cat = engine::GameObject::Find("Cat");
        ai = cat->GetComponent<CatAI>();
    }
    engine::AnimationController& Animator() { return *ai->m_Animator; }
};

TEST_F(CatTest, AtStartTheAgentIsAFreeObjectAndTheRouteIsTheContainersChildren) {
    Load({0, 0, 0}, {"[3, 0, 0]", "[3, 0, 3]", "[0, 0, 3]"});
    // Stops the test on a null agent before the lines below dereference it.
    ASSERT_TRUE(ai->ai);
    EXPECT_EQ(ai->ai->gameObject()->Name(), "Cat Agent");
    // Without a parent the agent is not carried along when the cat's own transform moves.
    EXPECT_EQ(ai->ai->transform()->Parent(), nullptr);
    EXPECT_FALSE(ai->ai->updateRotation);
    EXPECT_FALSE(ai->ai->updateUpAxis);
    ASSERT_EQ(ai->waypoints.size(), 3u);
    EXPECT_EQ(ai->target.Get(), ai->waypoints[0].Get());
    EXPECT_EQ(ai->m_Rigidbody->constraints, engine::RigidBodyConstraints::FreezeRotation);
}

// Round and round, with no dwell: the cat walks to each waypoint in turn and starts again at the first.
TEST_F(CatTest, WalksItsLoopForEver) {
    Load({0, 0, 0}, {"[3, 0, 0]", "[3, 0, 3]", "[0, 0, 3]"});
    // Starts with 0, the waypoint the cat heads for first, so only changes are appended.
    std::vector<int> order{0};
    // 2400 frames are 40 s at 60 frames a second. Five entries need four arrivals, about 13.2 m of
    // walking (3 + 3 + 3 + 4.2), which leaves ample time at 1 m/s.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        world->Frames(1);
        if (order.back() != ai->currentPoint) {
            order.push_back(ai->currentPoint);
            // After the push, the second to last entry is the waypoint just left: with order {0,
            // 1} the cat has to be within half a metre of waypoint 0.
            EXPECT_LE(Flat(cat->transform()->Position(), ai->waypoints[order[order.size() - 2]]->Position()), 0.5)
                << "it moves on only once there";
        }
    }
    ASSERT_GE(order.size(), 5u);
    // Expects 0, 1, 2, 0, 1 and so on, which rules out a skipped waypoint as well as a reversed
    // route.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i % 3));
    EXPECT_TRUE(ai->m_IsGrounded);
    EXPECT_EQ(ai->FIK->weight, 1.0f);
}

TEST_F(CatTest, WithOneWaypointItStaysThereAndTargetsItAgainAndAgain) {
    Load({0, 0, 0}, {"[2, 0, 1]"});
    // The waypoint is about 2.2 m away, so most of the 8 s pass after arrival, while the cat keeps
    // choosing the same target.
    world->World().RunSeconds(8);
    EXPECT_EQ(ai->currentPoint, 0);
    EXPECT_EQ(ai->target.Get(), ai->waypoints[0].Get());
    EXPECT_LE(Flat(cat->transform()->Position(), {2, 0, 1}), 0.5);
}

// The sticking probes reach from m_GroundCheckDistance above the feet down to them: ground 5 cm up
// under both lifts the cat onto it; under the front one only, halfway toward that hit. The cat stands
// a centimetre above the floor, out of the probes' reach.
TEST_F(CatTest, GroundStickingLiftsOntoLowLedges) {
    struct Case {
        const char* where;
        Vector3 ledgeCentre;
        Vector3 expected;
    };
    // Both ledges have their top at 0.05. The second spans z 5.1 to 5.7, and its expected point is
    // the midpoint between the cat at (0, 0.01, 5) and a hit at (0, 0.05, 5.2): y 0.03, z 5.1.
    const Case cases[] = {
        {"under both probes", {0, 0.025f, 5}, {0, 0.05f, 5}},
        {"under the front probe only", {0, 0.025f, 5.4f}, {0, 0.03f, 5.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Load({0, 0, 5}, {"[0, 0, 5]"},
             fmt::format("  - {{name: Ledge, layer: Ground, position: [{}, {}, {}], components: [{{type: BoxCollider, "
                         "size: [1, 0.05, 0.6]}}]}}\n",
                         c.ledgeCentre.x, c.ledgeCentre.y, c.ledgeCentre.z));
        // Set after Load, whose frame may already have moved the cat. The probes now reach from y
        // 0.16 down to 0.01, which misses the floor at 0 but meets a ledge top at 0.05.
        cat->transform()->SetPositionAndRotation({0, 0.01f, 5}, engine::Quaternion::Identity());
        engine::Physics::SyncTransforms();
        ai->Move({}, false, false);
        const Vector3 p = cat->transform()->Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4);
    }
}

// In the air: no root motion, "Jump" follows the vertical velocity, "JumpLeg" keeps its value, and the
// light extra gravity is added to the body's velocity.
TEST_F(CatTest, InTheAirJumpFollowsTheVerticalVelocity) {
    Load({0, 2, 0}, {"[0, 0, 0]"});
    engine::RigidBody& body = *ai->m_Rigidbody;
    // A value other than the default 0, so that a reset by Move would show.
    Animator().SetFloat("JumpLeg", 0.25f);
    body.velocity = {0, -1.5f, 0};
    ai->Move({}, false, false);
    EXPECT_FALSE(ai->m_IsGrounded);
    EXPECT_FALSE(Animator().applyRootMotion);
    EXPECT_EQ(ai->m_GroundNormal, Vector3::Up());
    // One call adds one frame's share of 2 m/s² downward: with a frame of 1/60 s, -1.5 becomes
    // about -1.533.
    EXPECT_NEAR(body.velocity->y, -1.5f - 2 * engine::Time::DeltaTime(), 1e-5);
    // "Jump" has to match the velocity with that share included, so Move must not take the value
    // before adding it.
    EXPECT_FLOAT_EQ(Animator().GetFloat("Jump"), body.velocity->y);
    EXPECT_FLOAT_EQ(Animator().GetFloat("JumpLeg"), 0.25f);
    EXPECT_FALSE(Animator().GetBool("OnGround"));
    EXPECT_EQ(ai->FIK->weight, 0.0f);
}

// A jump link under way makes the cat jump, but only from the "Grounded" state; "Land" holds the agent.
TEST_F(CatTest, JumpsOnlyFromGroundedAndTheAgentWaitsWhileItLands) {
    // Half a second lets the cat settle, since the jump below depends on its being grounded.
    Load({0, 0, 0}, {"[0, 0, 0]"});
    world->World().RunSeconds(0.5);
    ASSERT_TRUE(ai->m_IsGrounded);
    ai->Move({0, 0, 1}, false, true);
    // Exactly the scene's m_JumpPower: the call that starts the jump must not also apply the extra
    // air gravity, which would leave slightly less than 5.
    EXPECT_FLOAT_EQ(ai->m_Rigidbody->velocity->y, 5);
    EXPECT_FALSE(Animator().applyRootMotion);

    // A fresh scene, because the first half leaves the cat jumping.
    Load({0, 0, 0}, {"[0, 0, 0]"});
    world->World().RunSeconds(0.5);
    Animator().Play("Land");
    world->Frames(2);
    EXPECT_TRUE(ai->ai->isStopped);
    ai->Move({0, 0, 1}, false, true);
    // The limit of 1 lies far below the jump's 5 and still tolerates small vertical motion from
    // settling.
    EXPECT_LT(ai->m_Rigidbody->velocity->y, 1) << "no jump out of Land";
    // "Land" lasts 0.3 s and blends out over 0.1 s, so after 0.5 s the cat is back in "Grounded"
    // and the agent is free again.
    world->World().RunSeconds(0.5);
    EXPECT_FALSE(ai->ai->isStopped);
}

TEST_F(CatTest, AContainerWithoutChildrenWarnsAndTheCatStaysPut) {
    // An empty list still gives a container, so this covers a route without waypoints, not an
    // unset reference.
    Load({0, 0, 0}, {});
    world->World().RunSeconds(1);
    EXPECT_TRUE(world->Log().Contains("CatAI on Cat: needs"));
    EXPECT_LE(Flat(cat->transform()->Position(), {0, 0, 0}), 0.01);
}

}  // namespace
