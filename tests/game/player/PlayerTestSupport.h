// Scaffolding for the player tests: a content folder with a one-probe ground probe and a small animation
// controller holding every parameter the motor feeds, and a scene with flat ground, a wall layer and a
// character whose motor a test drives frame by frame (MotorDriver calls Move in its frame update, as the
// player's input does).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "tests/TestSupport.h"

namespace engine {
class AnimationController;
class GameObject;
class RigidBody;
}  // namespace engine

namespace Lume {
class CharacterController;
}

namespace test {

class MotorDriver : public engine::Behaviour {
  public:
    engine::Vector3 move;
    bool jump = false;  ///< handed over once, then cleared
    int moves = 0;

    void Update() override;
};

/// A content folder with build.yaml (layers Ground 10, Wall 11), probes/one (one probe at the feet),
/// probes/none (no probes) and anim/motor.
std::string PreparedPlayerContent(const TempContent& content);

/// A character on flat ground (top at y = 0) at the origin facing +z, with its model child "Model";
/// `motorFields` are extra YAML lines for the motor (each indented by 8 spaces).
std::string MotorScene(const std::string& motorFields = "", const std::string& extraObjects = "");

/// The same character driven by its input component through GameManager's frame list, with the camera
/// rig (main camera "CameraRig/Main", outdoor and indoor orbit cameras following "Player/Pivot", a car
/// camera) and a bare car; `inputFields` are extra YAML lines for the input component.
std::string RigScene(const std::string& inputFields = "", const std::string& extraObjects = "");

struct MotorTest : ::testing::Test {
    TempContent content;
    TestWorld world{PreparedPlayerContent(content)};
    engine::GameObject* player = nullptr;
    Lume::CharacterController* motor = nullptr;
    MotorDriver* driver = nullptr;
    engine::RigidBody* body = nullptr;
    engine::AnimationController* animator = nullptr;

    void Load(const std::string& yaml);
    /// Frames with this move held (jump pressed in the first only when asked).
    void Hold(engine::Vector3 move, int frames, bool jumpFirst = false);
};

}  // namespace test
