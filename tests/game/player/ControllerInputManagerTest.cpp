/*
 * Drives the player's input component through a small rig scene and checks what it passes on to
 * the motor beside it. A test loads scene text, sets stick axes or presses a button through the
 * shared Input singleton, runs frames, and then reads fields of the input component and the motor.
 * The input has to be set before the frame that should see it. Variants of the scene, made by
 * cutting lines out of the text, cover a rig without a camera or a motor.
 */
#include "game/player/ControllerInputManager.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/player/CharacterController.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace {

using engine::Input;
using engine::Vector3;

struct InputTest : ::testing::Test {
    test::TempContent content;
    test::TestWorld world{test::PreparedPlayerContent(content)};
    Lume::ControllerInputManager* input = nullptr;
    Lume::CharacterController* motor = nullptr;

    void Load(const std::string& yaml) {
        world.LoadSceneText(yaml, "Rig");
        input = engine::FindObjectOfType<Lume::ControllerInputManager>();
        // A failure here returns from Load, so the next line does not dereference a null input.
        ASSERT_NE(input, nullptr);
        motor = input->GetComponent<Lume::CharacterController>();
        // Tests read m_Cam, m_Character and the warning count right after Load, so the component's
        // setup has to be over by the end of this frame.
        world.Frames(1);
    }
    void Stick(float h, float v) {
        Input::Get().SetAxis("Horizontal", h);
        Input::Get().SetAxis("Vertical", v);
    }
};

const char* kView = "  - name: View\n    id: view\n";

TEST_F(InputTest, StickIsTurnedIntoAMoveRelativeToTheView) {
    struct Case {
        Vector3 viewAngles;
        float h, v;
        Vector3 move;
    };
    // With the view yawed 90 degrees, a stick of (0, 1) becomes (1, 0, 0): forward now points
    // along +x.
    const Case cases[] = {
        {{0, 0, 0}, 0, 1, {0, 0, 1}},
        {{0, 90, 0}, 0, 1, {1, 0, 0}},
        {{30, 0, 0}, 0, 1, {0, 0, 1}},  // pitch does not shorten the forward move
        {{0, 0, 0}, 1, 1, {1, 0, 1}},   // not normalised here; the motor does it
        {{0, 180, 0}, 1, 0, {-1, 0, 0}},
        {{90, 0, 0}, 0, 1, {0, 0, 1}},  // straight down: forward stays horizontal
        {{0, 0, 0}, 0, 0, {0, 0, 0}},
    };
    Load(test::RigScene("        m_Cam: {ref: view}\n", kView));
    engine::Transform* view = engine::GameObject::Find("View")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewAngles.x << "," << c.viewAngles.y << " h=" << c.h);
        view->SetRotation(engine::Quaternion::Euler(c.viewAngles));
        Stick(c.h, c.v);
        world.Frames(1);
        EXPECT_LT(engine::Distance(input->m_Move, c.move), 1e-4) << input->m_Move.x << " " << input->m_Move.z;
        EXPECT_NEAR(input->m_CamForward.y, 0, 1e-6);
    }
}

TEST_F(InputTest, WithoutACameraInTheSceneItUsesTheRigsMainCamera) {
    Load(test::RigScene());
    auto* brain = engine::FindObjectOfType<engine::CameraController>();
    EXPECT_EQ(input->m_Cam.Get(), brain->transform());
    EXPECT_EQ(input->m_Character.Get(), motor);
}

TEST_F(InputTest, WithoutAnyCameraItWarnsOnceAndUsesWorldAxes) {
    std::string scene = test::RigScene();
    // The 66 is the exact length of the searched line with its newline; it has to change with the
    // text, or the YAML around it is damaged.
    scene.replace(scene.find("        CameraBrain: {ref: rig/Main, component: CameraController}\n"), 66, "");
    Load(scene);
    EXPECT_EQ(world.Log().Count("Warning: no main camera found. Third person character needs a Camera tagged "
                                "\"MainCamera\", for camera-relative controls."),
              1u);
    Stick(1, 1);
    world.Frames(2);
    EXPECT_LT(engine::Distance(input->m_Move, {1, 0, 1}), 1e-5);
}

TEST_F(InputTest, WithoutAMotorBesideItItWarnsAndTicksHarmlessly) {
    std::string scene = test::RigScene();
    const std::string motorLine = "      - type: Lume.CharacterController\n";
    const size_t at = scene.find(motorLine);
    // Cuts from the motor's type line up to the manager's, which takes the motor's own fields
    // along; this needs the manager to follow the motor in the rig text.
    scene.erase(at, scene.find("      - type: Lume.ControllerInputManager") - at);
    Load(scene);
    EXPECT_TRUE(world.Log().Contains("Lume.ControllerInputManager on Player: no Lume.CharacterController"));
    Stick(0, 1);
    world.Frames(3);
}

TEST_F(InputTest, WhileControlIsOffTheCharacterGetsAZeroMoveAndJumpsAreNotKept) {
    Load(test::RigScene());
    input->CanControl = false;
    // The stick stays held through the whole test, so the switch alone makes the difference
    // between amounts 0 and 1.
    Stick(0, 1);
    Input::Get().PressButton("Jump");
    world.Frames(2);
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, 0);
    EXPECT_FALSE(input->m_Jump);
    input->CanControl = true;
    world.Frames(1);
    EXPECT_FLOAT_EQ(motor->m_ForwardAmount, 1);
    EXPECT_TRUE(motor->m_IsGrounded) << "the earlier press did not carry over";
}

TEST_F(InputTest, JumpPressIsHandedToTheMotorOnceThenCleared) {
    Load(test::RigScene());
    world.Frames(1);
    Input::Get().PressButton("Jump");
    world.Frames(1);
    EXPECT_FALSE(input->m_Jump);
    EXPECT_FALSE(motor->m_IsGrounded);
    // Being off the ground could also mean a fall; the zeroed check distance shows that the motor
    // acted on the jump.
    EXPECT_FLOAT_EQ(motor->m_GroundCheckDistance, 0) << "taken off";
}

}  // namespace
