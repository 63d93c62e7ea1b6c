// The drivable car on its wheel colliders, on flat ground: it settles on its suspension, drives and
// steers from the touch rig's axes only while the player controls it and its engine runs, brakes when
// the throttle opposes the motion, and carries a driver parented to it as drive mode does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/Car.h"
#include "engine/vehicle/EngineSound.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

std::string DriveScene(float yaw) {
    std::string wheels;
    for (const char* wheel : {"FrontLeft: [-0.8, 0.3, 1.3]", "FrontRight: [0.8, 0.3, 1.3]",
                              "RearLeft: [-0.8, 0.3, -1.3]", "RearRight: [0.8, 0.3, -1.3]"}) {
        const std::string text = wheel;
        const size_t colon = text.find(':');
        wheels += "      - name: " + text.substr(0, colon) + "\n        position:" + text.substr(colon + 1) +
                  "\n        components:\n          - type: WheelCollider\n";
    }
    return R"(
scene: Drive
objects:
  - name: Ground
    components:
      - type: BoxCollider
        size: [400, 2, 400]
        center: [0, -1, 0]
  - name: Car
    position: [0, 0.5, 0]
    rotation: [0, )" +
           std::to_string(yaw) + R"(, 0]
    components:
      - type: RigidBody
        mass: 1200
      - type: BoxCollider
        size: [1.8, 0.6, 4]
        center: [0, 0.5, 0]
      - type: Car
    children:
)" + wheels;
}

struct CarTest : ::testing::Test {
    void Load(float yaw = 0) {
        world.LoadSceneText(DriveScene(yaw));
        car = GameObject::Find("Car")->GetComponent<Car>();
        body = car->GetComponent<RigidBody>();
        world.World().RunSeconds(2);  // settles on its wheels
        start = car->transform()->Position();
    }
    void Drive(float throttle, float steer, double seconds) {
        Input::Get().SetAxis("Vertical", throttle);
        Input::Get().SetAxis("Horizontal", steer);
        world.World().RunSeconds(seconds);
    }
    void TakeControl() {
        car->SetPlayerControl(true);
        car->StartEngine();
    }
    Vector3 Moved() const { return car->transform()->Position() - start; }

    ::test::TestWorld world;
    Car* car = nullptr;
    RigidBody* body = nullptr;
    Vector3 start;
};

TEST_F(CarTest, SettlesOnItsSuspensionAndIsHeldByItsBrakes) {
    Load();
    for (WheelCollider* wheel : car->gameObject()->GetComponentsInChildren<WheelCollider>()) {
        EXPECT_TRUE(wheel->isGrounded) << wheel->gameObject()->Name();
        EXPECT_EQ(wheel->AttachedRigidBody(), body);
        // The visual wheel's centre sits one radius above the ground.
        EXPECT_NEAR(wheel->WorldPose().position.y, wheel->radius, 0.01f) << wheel->gameObject()->Name();
    }
    // The body rides on the springs, clear of the ground: its box's bottom is 0.2 m above the car's origin.
    EXPECT_GT(start.y + 0.2f, 0.3f);
    EXPECT_LT(start.y, 0.5f);
    EXPECT_NEAR(start.x, 0, 0.05f);
    EXPECT_NEAR(start.z, 0, 0.05f);
    EXPECT_NEAR(car->Speed(), 0, 0.05f);
}

// Full throttle takes the car forward along its own forward axis, whichever way it faces.
class ThrottleTest : public CarTest, public ::testing::WithParamInterface<float> {};

TEST_P(ThrottleTest, DrivesForwardAlongTheCarsHeading) {
    Load(GetParam());
    const Vector3 forward = car->transform()->Forward();
    TakeControl();
    Drive(1, 0, 3);
    EXPECT_GT(car->Speed(), 6);
    EXPECT_NEAR(car->Speed(), Dot(body->velocity, car->transform()->Forward()), 1e-3f);
    EXPECT_GT(Dot(Moved(), forward), 8);
    EXPECT_LT((Moved() - forward * Dot(Moved(), forward)).Magnitude(), 0.3f) << "straight ahead";
    for (WheelCollider* wheel : car->gameObject()->GetComponentsInChildren<WheelCollider>())
        EXPECT_GT(wheel->rpm, 100) << wheel->gameObject()->Name();
}

INSTANTIATE_TEST_SUITE_P(Headings, ThrottleTest, ::testing::Values(0.0f, 90.0f, 225.0f));

TEST_F(CarTest, HorizontalAxisSteersTheFrontWheels) {
    Load();
    TakeControl();
    Drive(1, 0, 1);
    Drive(0.5f, 1, 1);
    EXPECT_GT(Moved().x, 1) << "turned to the right";
    EXPECT_GT(car->transform()->Forward().x, 0.3f);
    EXPECT_NEAR(GameObject::Find("Car/FrontLeft")->GetComponent<WheelCollider>()->steerAngle,
                car->maxSteerAngle, 1e-4);
    EXPECT_EQ(GameObject::Find("Car/RearLeft")->GetComponent<WheelCollider>()->steerAngle, 0);
    Drive(0.5f, -1, 1.5);
    EXPECT_LT(car->transform()->Forward().x, 0.1f) << "and back to the left";
}

TEST_F(CarTest, ThrottleAgainstTheMotionBrakesThenReverses) {
    Load();
    TakeControl();
    Drive(1, 0, 2);
    const float cruising = car->Speed();
    Drive(-1, 0, 0.3);
    EXPECT_LT(car->Speed(), cruising - 2) << "brakes";
    EXPECT_GT(car->Speed(), -0.1f) << "does not reverse while still rolling forward";
    Drive(-1, 0, 4);
    EXPECT_LT(car->Speed(), -1) << "reverses once stopped";
}

// Without the player's control or with the engine off, the axes do not reach the wheels.
struct IdleCase {
    const char* name;
    bool control;
    bool engine;
};

class IdleTest : public CarTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleTest, AxesDoNothing) {
    Load();
    car->SetPlayerControl(GetParam().control);
    if (GetParam().engine) car->StartEngine();
    Drive(1, 1, 2);
    EXPECT_LT(Moved().Magnitude(), 0.02f);
    for (WheelCollider* wheel : car->gameObject()->GetComponentsInChildren<WheelCollider>()) {
        EXPECT_EQ(wheel->motorTorque, 0);
        EXPECT_EQ(wheel->steerAngle, 0);
        EXPECT_EQ(wheel->brakeTorque, car->maxBrakeTorque);
    }
}

INSTANTIATE_TEST_SUITE_P(States, IdleTest,
                         ::testing::Values(IdleCase{"EngineOff", true, false},
                                           IdleCase{"NoControl", false, true},
                                           IdleCase{"Neither", false, false}),
                         [](const ::testing::TestParamInfo<IdleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CarTest, EngineToggleStopsTheDrive) {
    Load();
    TakeControl();
    car->ToggleEngine();
    EXPECT_FALSE(car->engineOn);
    Drive(1, 0, 1);
    EXPECT_LT(Moved().Magnitude(), 0.02f);
    car->ToggleEngine();
    Drive(1, 0, 1);
    EXPECT_GT(car->Speed(), 1);
}

TEST(CarSetUp, CarWithoutBodyOrWheelsSaysSoWhenItStarts) {
    ::test::TestWorld world;
    world.LoadSceneText("scene: Bare\nobjects:\n  - name: Kart\n    components:\n      - type: Car\n");
    world.Frames(1);
    std::vector<std::string> texts;
    for (const auto& line : world.Log().lines) texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Kart: Car: no RigidBody on the car's object; it cannot drive",
                                               "Kart: Car: no WheelCollider; it cannot drive"}));
}

// Drive mode: the driver's rigid body turns kinematic, its collider off, and it rides on the car's roof,
// parented to it; stepping off, it is detached where the car took it and collides again.
TEST_F(CarTest, DriverParentedToTheCarRidesAlongAndStepsOffWhereItIs) {
    Load();
    GameObject* driver = GameObject::Create("Driver");
    driver->transform()->SetPosition(start + Vector3{0, 1.9f, 0});
    auto* rider = driver->AddComponent<RigidBody>();
    rider->isKinematic = true;
    rider->freezeRotation = true;
    auto* capsule = driver->AddComponent<CapsuleCollider>();
    capsule->SetEnabled(false);
    driver->transform()->SetParent(car->transform());
    TakeControl();
    Drive(1, 0, 2);
    EXPECT_GT(Moved().z, 3);
    EXPECT_NEAR(driver->transform()->Position().z, car->transform()->Position().z, 0.05f);
    EXPECT_NEAR(Moved().x, 0, 0.3f) << "the driver does not push the car";

    car->StopEngine();
    world.World().RunSeconds(1.5);  // the brakes stop it
    driver->transform()->SetParent(nullptr);
    rider->isKinematic = false;
    capsule->SetEnabled(true);
    world.World().RunSeconds(2);
    const Vector3 roof = car->transform()->Position() + Vector3{0, 0.8f, 0};
    EXPECT_NEAR(driver->transform()->Position().y, roof.y + capsule->height / 2, 0.05f)
        << "standing on the roof";
    EXPECT_NEAR(driver->transform()->Position().z, roof.z, 0.1f);
}

// The engine hums while it runs, higher the faster the car goes, and stops with the engine.
TEST_F(CarTest, TheEngineIsHeardWhileItRunsRisingWithTheSpeed) {
    Load();
    auto clip = AudioClip::FromSamples(std::vector<int16_t>(22050, 1000), 1, 22050);
    auto* hum = car->gameObject()->AddComponent<AudioSource>();
    hum->clip = clip.get();
    hum->playOnAwake = false;
    car->gameObject()->AddComponent<EngineSound>();
    world.Frames(2);
    EXPECT_FALSE(hum->IsPlaying());
    TakeControl();
    world.Frames(2);
    EXPECT_TRUE(hum->IsPlaying());
    const float idle = hum->pitch;
    Drive(1, 0, 2);
    EXPECT_GT(hum->pitch, idle + 0.1f);
    car->StopEngine();
    world.Frames(2);
    EXPECT_FALSE(hum->IsPlaying());
    hum->clip = nullptr;
}

}  // namespace
}  // namespace engine
