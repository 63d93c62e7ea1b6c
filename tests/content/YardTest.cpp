// The test yard's walkthroughs, played headless on the real content: the player walks, runs, jumps,
// meets the wall, turns the view and drives the car.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/camera/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/Car.h"
#include "game/core/GameManager.h"
#include "game/player/CameraManager.h"
#include "game/player/CharacterController.h"
#include "game/player/ControllerInputManager.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Play builds each walkthrough's path from this, so the scripts are read from the source tree
// named by the FW_SOURCE_DIR macro.
const std::string kContent = std::string(FW_SOURCE_DIR) + "/content";

// Shared frame of the walkthroughs: a test calls Play once, then RunTo with rising times, and
// checks the player between the calls. The pointers stay null until Play has loaded the scene, and
// RunTo reads the animator on every frame, so Play must come first.
struct YardTest : ::testing::Test {
    test::TestWorld world;
    GameObject* player = nullptr;
    Lume::CharacterController* motor = nullptr;
    engine::AnimationController* animator = nullptr;
    // A test may clear this between stretches to ask what was played in the later one alone;
    // firstSeen is kept apart and goes on from the start.
    std::set<std::string> statesSeen;
    std::map<std::string, double> firstSeen;  ///< game time each state was first current

    void Play(const std::string& walkthrough) {
        // The scene is loaded before the script, and the problems of either are reported as
        // failures without ending the test.
        const auto problems = world.World().Service<engine::SceneManager>().LoadNow("TestYard");
        for (const std::string& p : problems) ADD_FAILURE() << p;
        const auto scriptProblems =
            engine::InputScript::Get().Load(kContent + "/walkthroughs/TestYard/" + walkthrough + ".yaml");
        for (const std::string& p : scriptProblems) ADD_FAILURE() << p;
        player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        motor = player->GetComponent<Lume::CharacterController>();
        animator = player->GetComponent<engine::AnimationController>();
    }
    /// Frames until the game time reaches `seconds`, calling `each` after every frame.
    void RunTo(double seconds, const std::function<void()>& each = {}) {
        // The time is absolute, not a duration: RunTo(4.0) after RunTo(1.0) plays about three
        // seconds. The small margin keeps rounding in the summed frame times from adding one more
        // frame.
        while (engine::Time::GameTime() < seconds - 1e-6) {
            world.Frames(1);
            const std::string state(animator->CurrentState().name);
            statesSeen.insert(state);
            // emplace leaves an existing entry alone, so the time stays that of the first frame in
            // which the state was seen.
            firstSeen.emplace(state, engine::Time::GameTime());
            // An empty std::function throws when called, so the default argument has to be tested
            // for.
            if (each) each();
        }
    }
    // The script must have played to its end by now, so the last RunTo of each test has to reach
    // past its final step, even where nothing more is checked. An error line in the log also fails
    // the test.
    void TearDown() override {
        EXPECT_TRUE(engine::InputScript::Get().Finished());
        for (const std::string& p : engine::InputScript::Get().Problems()) ADD_FAILURE() << p;
        for (const engine::LogLine& line : world.Log().lines)
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    Vector3 Position() const { return player->transform()->Position(); }
};

TEST_F(YardTest, StickForwardWalksThenRunsInTheCamerasDirectionAndStopsWhenReleased) {
    Play("yard-1-walk-run");
    RunTo(1.0);
    const Vector3 start = Position();
    const Vector3 view = Lume::CameraManager::Instance()->CameraBrain->transform()->Forward();
    float leanMax = 0;
    Transform* model = motor->m_Character->transform();
    // The model's forward axis dips below the horizontal when it leans forward, so its negated y
    // is the sine of the lean: 0.05 is about 3 degrees. Turning about the upright axis does not
    // change it.
    RunTo(4.0, [&] { leanMax = std::max(leanMax, (model->LocalRotation() * Vector3::Forward()).y * -1); });
    // Both states must be present before the times are compared, since operator[] would insert a
    // missing one with time 0.
    ASSERT_TRUE(firstSeen.count("Walk") && firstSeen.count("Run"));
    EXPECT_LT(firstSeen["Walk"], firstSeen["Run"]) << "walking first";
    EXPECT_GE(animator->GetFloat("Run"), 75);
    EXPECT_LE(animator->GetFloat("Run"), 100);
    EXPECT_GT(leanMax, 0.05f) << "the model leans forward on the run";
    const Vector3 travelled = Position() - start;
    EXPECT_GT(travelled.Magnitude(), 6);
    // Both directions are flattened or normalized first, so only the heading counts; 0.99 allows
    // about 8 degrees between them.
    EXPECT_GT(engine::Dot(travelled.Normalized(), Vector3{view.x, 0, view.z}.Normalized()), 0.99f);
    RunTo(7.0);
    const Vector3 v = player->GetComponent<engine::RigidBody>()->velocity;
    EXPECT_LT(Vector3(v.x, 0, v.z).Magnitude(), 0.05f) << "stopped";
    EXPECT_NEAR(animator->GetFloat("Run"), 3, 0.05) << "damped back over m_RunDampThreshold";
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    EXPECT_NEAR(Position().y, 0, 0.01);
}

TEST_F(YardTest, JumpsLandStandingAndRunningAndTheGroundHeightComesBack) {
    Play("yard-2-jump");
    RunTo(1.0);
    float top = 0;
    bool airborne = false;
    RunTo(3.5, [&] {
        top = std::max(top, Position().y);
        // Latched, so one frame off the ground is enough although the player has landed again by
        // the end of the stretch.
        airborne = airborne || !motor->m_IsGrounded;
    });
    EXPECT_TRUE(airborne);
    EXPECT_GT(top, 2);
    EXPECT_TRUE(statesSeen.count("Land"));
    EXPECT_FALSE(statesSeen.count("RunLand"));
    EXPECT_TRUE(motor->m_IsGrounded);
    EXPECT_FALSE(motor->m_Jumping);
    EXPECT_NEAR(Position().y, 0, 0.01) << "within the probe's damping";
    // Forgets the standing jump, so that RunLand must come from the second stretch.
    statesSeen.clear();
    RunTo(9.0);
    EXPECT_TRUE(statesSeen.count("RunLand"));
    EXPECT_NEAR(Position().y, 0, 0.01);
}

TEST_F(YardTest, AtTheWallTheForwardAmountIsZeroAndTurningStillWorks) {
    Play("yard-3-wall");
    RunTo(5.0);
    EXPECT_FALSE(motor->CanMoveForward);
    EXPECT_FALSE(animator->GetBool("CanMove"));
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, 0);
    EXPECT_LT(Position().z, -6.5f) << "at the wall behind the start";
    EXPECT_GT(Position().z, -7.75f);
    // Taken while still held at the wall; half a second later the facing must differ by more than
    // about 8 degrees.
    const Vector3 facing = player->transform()->Forward();
    RunTo(5.5);
    EXPECT_LT(engine::Dot(facing, player->transform()->Forward()), 0.99f) << "turned";
    // Nothing is checked after this; it lets the script finish for TearDown.
    RunTo(7.0);
}

// The orbit camera behind the player walking back to the wall, and in the jumps there: it is pulled in
// before the wall rather than going through it (or over it, into what lies beyond).
TEST_F(YardTest, TheCameraStaysOnThePlayersSideOfTheWallInAJumpThere) {
    Play("yard-6-jump-at-the-wall");
    const Transform* camera = Lume::CameraManager::Instance()->CameraBrain->transform();
    const Transform* pivot = Lume::CameraManager::Instance()->FollowTarget.Get();
    const float wallFace = GameObject::Find("Wall")->transform()->Position().z + 0.25f;  // the near face
    // The smallest gap over all frames, positive on the player's side of the wall. A single frame
    // past the face makes it negative and fails the test, even if the camera comes back.
    float nearest = 100;
    float highest = 0;
    RunTo(8.0, [&] {
        nearest = std::min(nearest, camera->Position().z - wallFace);
        highest = std::max(highest, Position().y);
    });
    EXPECT_GT(nearest, 0) << "the camera never went through the wall";
    EXPECT_GT(highest, 0.3f) << "the player did jump";
    EXPECT_LT(engine::Distance(camera->Position(), pivot->Position()), 4.0f) << "pulled in toward the player";
}

TEST_F(YardTest, DraggedPitchStaysWithinItsLimitsAndATeleportLevelsTheViewBehindThePlayer) {
    Play("yard-4-camera");
    Transform* pivot = Lume::CameraManager::Instance()->FollowTarget.Get();
    // Started beyond the opposite limits, so the first frame replaces both.
    float lowest = 90, highest = -90;
    RunTo(5.5, [&] {
        float pitch = pivot->LocalEulerAngles().x;
        // Brings angles from the upper half of the circle below zero: 350 becomes -10, which can
        // then be compared with the limit of -20.
        if (pitch > 180) pitch -= 360;
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    });
    EXPECT_NEAR(highest, 40, 1e-2);
    EXPECT_NEAR(lowest, -20, 0.5);
    // With the check above, the lowest pitch must come within half a degree of the limit yet never
    // pass it by more than 0.01.
    EXPECT_GE(lowest, -20 - 1e-2);

    Transform* spot = GameObject::Find("Spot")->transform();
    Lume::GameManager::Instance()->SetPlayerPosition(spot);
    // Read before any frame runs: the teleport itself must level and turn the pivot. The camera's
    // own view is checked only after the next stretch.
    EXPECT_NEAR(pivot->EulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(pivot->EulerAngles().y, 90, 1e-2);
    RunTo(6.0);
    Transform* view = Lume::CameraManager::Instance()->CameraBrain->transform();
    EXPECT_NEAR(view->Forward().y, 0, 1e-3) << "level";
    EXPECT_GT(engine::Dot(view->Forward(), player->transform()->Forward()), 0.999f);
    // The offset from camera to player, measured along the player's facing: above 3 means the
    // camera is that far behind.
    EXPECT_GT(engine::Dot(Position() - view->Position(), player->transform()->Forward()), 3) << "behind";
}

TEST_F(YardTest, DriveModeRidesInTheCarFromTheStickThenStandsDetachedWithEverythingBack) {
    Play("yard-5-drive");
    auto* gm = Lume::GameManager::Instance();
    auto* car = dynamic_cast<engine::Car*>(gm->Car.Get());
    RunTo(1.0);
    gm->SetPlayerPosition(car->transform()->Find("Seat"));
    gm->ChangeToDriveMode(true);
    EXPECT_EQ(player->transform()->Parent(), car->transform());
    EXPECT_FALSE(motor->Enabled());
    EXPECT_FALSE(player->GetComponent<Lume::ControllerInputManager>()->Enabled());
    EXPECT_FALSE(player->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(player->GetComponent<engine::RigidBody>()->isKinematic);
    const Vector3 carStart = car->transform()->Position();
    // Kept in the car's own space, where a seated player's position stays the same however far the
    // car drives or turns.
    const Vector3 seat = car->transform()->InverseTransformPoint(Position());
    RunTo(5.0);
    EXPECT_GT(engine::Dot(car->transform()->Position() - carStart, car->transform()->Forward()), 3)
        << "driven forward by the stick";
    EXPECT_LT(engine::Distance(car->transform()->InverseTransformPoint(Position()), seat), 1e-3)
        << "the player rides in the car";
    EXPECT_TRUE(Lume::CameraManager::Instance()->CarCamera->ActiveSelf());

    // Leaving the car unparents the player, and the world position must come through that
    // unchanged.
    const Vector3 where = Position();
    gm->ChangeToDriveMode(false);
    EXPECT_EQ(player->transform()->Parent(), nullptr);
    EXPECT_LT(engine::Distance(Position(), where), 1e-4);
    EXPECT_TRUE(motor->Enabled());
    EXPECT_TRUE(player->GetComponent<Lume::ControllerInputManager>()->Enabled());
    EXPECT_TRUE(player->GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(player->GetComponent<engine::RigidBody>()->isKinematic);
    EXPECT_FALSE(car->playerControl);
    EXPECT_FALSE(Lume::CameraManager::Instance()->CarCamera->ActiveSelf());
    RunTo(6.0);
}

}  // namespace
