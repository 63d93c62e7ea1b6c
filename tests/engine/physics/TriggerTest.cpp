// Trigger zones as the game's event triggers see them: enter and exit calls on the behaviours of both
// objects, with the other side's collider, also when one side leaves by being disabled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "tests/TestSupport.h"
#include "tests/engine/physics/SceneTestSupport.h"

namespace engine::physics::test {
namespace {

using Calls = std::vector<std::string>;

struct TriggerTest : ::testing::Test {
    ::test::TestWorld world;
    // Shared by all logs of a test, so the calls of different objects stand in one list in the
    // order they were made, and that order is checked too.
    Calls calls;

    // The logs are added after loading but before the first step, so an overlap that exists from
    // the start is still recorded. Only the objects listed in logged write anything; calls on
    // others go unseen.
    void Load(const std::string& objects, const std::vector<std::string>& logged) {
        world.LoadSceneText("scene: Triggers\nobjects:" + objects);
        for (const std::string& path : logged) Object(path)->AddComponent<TriggerLog>(calls);
    }
    void Run(double seconds) { world.World().RunSeconds(seconds); }
};

// The zone reaches from -1 to 1. With its radius of 0.25 the ball touches it while its centre is
// between 1.25 and -1.25.
const char* kZoneAndBall = R"(
  - name: Zone
    components:
      - type: BoxCollider
        size: [2, 2, 2]
        isTrigger: true
  - name: Ball
    position: [0, 3, 0]
    components:
      - type: RigidBody
      - type: SphereCollider
        radius: 0.25
)";

TEST_F(TriggerTest, FallingThroughAZoneCallsBothSidesWithTheOthersCollider) {
    Load(kZoneAndBall, {"Zone", "Ball"});
    // No scene here has a ground, so the ball falls some 44 m and is long out of the zone at the
    // end.
    Run(3);
    EXPECT_EQ(calls, (Calls{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"}));
}

TEST_F(TriggerTest, ColliderOnAChildReportsToItsObjectAndToItsRigidBodysObject) {
    // The cart has the body and the sensor has the collider. The zone hears of one overlap and
    // gets the sensor as the other side, while on the falling side both the collider's object and
    // the body's object are told.
    Load(R"(
  - name: Zone
    components:
      - type: BoxCollider
        size: [2, 2, 2]
        isTrigger: true
  - name: Cart
    position: [0, 3, 0]
    components:
      - type: RigidBody
    children:
      - name: Sensor
        components:
          - type: SphereCollider
            radius: 0.25
            isTrigger: true
)",
         {"Zone", "Cart", "Cart/Sensor"});
    // The cart enters after about 0.6 s and by now has fallen about 3.1 m, to just below the
    // zone's centre. It would leave at -1.25, so no exit can be in the list yet.
    Run(0.8);
    // The zone gets a collider of a body; both triggers meet, the lower body handle's first.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "Zone enter Sensor");
    EXPECT_EQ(calls[1], "Sensor enter Zone");
    EXPECT_EQ(calls[2], "Cart enter Zone");
}

// A ball hovers inside the zone; then one side leaves the simulation without moving.
struct LeaveCase {
    const char* name;
    // Gets both objects, so that a case can make either side leave. It runs between two steps.
    std::function<void(GameObject& zone, GameObject& ball)> leave;
    Calls expected;
};

class LeaveWhileInsideTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWhileInsideTest, ReportsTheExitAtTheNextStep) {
    Load(R"(
  - name: Zone
    components:
      - type: BoxCollider
        size: [2, 2, 2]
        isTrigger: true
  - name: Ball
    components:
      - type: RigidBody
        useGravity: false
      - type: SphereCollider
        radius: 0.25
)",
         {"Zone", "Ball"});
    // The ball is in the zone from the start and has no gravity, so it stays there, and any later
    // exit comes from the change alone.
    Run(0.1);
    ASSERT_EQ(calls, (Calls{"Zone enter Ball", "Ball enter Zone"}));
    // Drops the two enter calls, which leaves only what the change brings about.
    calls.clear();
    GetParam().leave(*Object("Zone"), *Object("Ball"));
    Run(0.1);
    EXPECT_EQ(calls, GetParam().expected);
}

// With only the collider disabled, both objects are still active and both hear the exit. What a
// case expects otherwise depends on which behaviours can still be called and whether a collider is
// left to pass to them.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveWhileInsideTest,
    ::testing::Values(
        LeaveCase{"BallColliderDisabled",
                  [](GameObject&, GameObject& ball) { ball.GetComponent<Collider>()->SetEnabled(false); },
                  {"Zone exit Ball", "Ball exit Zone"}},
        LeaveCase{"ZoneColliderDisabled",
                  [](GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->SetEnabled(false); },
                  {"Zone exit Ball", "Ball exit Zone"}},
        // Its behaviours are off with it: only the zone hears of it.
        LeaveCase{"BallDeactivated",
                  [](GameObject&, GameObject& ball) { ball.SetActive(false); },
                  {"Zone exit Ball"}},
        LeaveCase{"ZoneDeactivated",
                  [](GameObject& zone, GameObject&) { zone.SetActive(false); },
                  {"Ball exit Zone"}},
        // No collider is left to hand over.
        LeaveCase{"BallDestroyed", [](GameObject&, GameObject& ball) { Object::Destroy(&ball); }, {}},
        // Back before the next step: nothing changed.
        LeaveCase{"BallColliderDisabledAndEnabledAgain",
                  [](GameObject&, GameObject& ball) {
                      ball.GetComponent<Collider>()->SetEnabled(false);
                      ball.GetComponent<Collider>()->SetEnabled(true);
                  },
                  {}}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
    Load(kZoneAndBall, {"Zone"});
    GameObject* ball = Object("Ball");
    // Gravity is switched off and the ball placed in the zone before the first step, so it never
    // falls and the first step already finds the overlap.
    ball->GetComponent<RigidBody>()->useGravity = false;
    ball->transform()->SetPosition({0, 0, 0});
    Run(0.1);
    // Each switch is followed by steps, so the simulation sees it. Switched off and on again
    // without a step between, the ball would report nothing, as one of the cases above shows.
    ball->SetActive(false);
    Run(0.1);
    ball->SetActive(true);
    Run(0.1);
    EXPECT_EQ(calls, (Calls{"Zone enter Ball", "Zone exit Ball", "Zone enter Ball"}));
}

TEST_F(TriggerTest, ZoneCarriedByCodeOverAStillBodyReportsIt) {
    // The radii add up to 0.75, so the spheres overlap while the zone's x is between -0.75 and
    // 0.75. The zone has no rigid body and the ball never moves.
    Load(R"(
  - name: Zone
    position: [-3, 0, 0]
    components:
      - type: SphereCollider
        radius: 0.5
        isTrigger: true
  - name: Ball
    components:
      - type: RigidBody
        useGravity: false
      - type: SphereCollider
        radius: 0.25
)",
         {"Zone", "Ball"});
    Transform* zone = Object("Zone")->transform();
    for (int frame = 0; frame < 120; ++frame) {
        // 120 moves of 0.05 take the zone from -3 to 3, past the ball on both sides. The overlap
        // is 1.5 long, about thirty frames, so no step can miss it.
        zone->Translate({0.05f, 0, 0});
        world.Frames(1);
    }
    EXPECT_EQ(calls, (Calls{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"}));
}

}  // namespace
}  // namespace engine::physics::test
