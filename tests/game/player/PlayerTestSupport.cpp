/*
 * Builds the YAML content and scenes that the player tests run on, then steps a character through
 * them. PreparedPlayerContent registers the driver component and writes the assets before handing
 * back the folder, and the fixture passes that result to its world's constructor, so types and
 * files exist before a scene names them. MotorScene and RigScene both splice their text around
 * PlayerObject, so the two characters share one body and motor setup. After Load has cached the
 * component pointers, Hold writes the wanted input into MotorDriver, whose Update passes it to the
 * motor while the world steps.
 */
#include "tests/game/player/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"
#include "game/player/CharacterController.h"

namespace test {

namespace {

// The any-state move to Airborne needs OnGround and Jumping both false, so walking off a ledge
// triggers it, while Jump, which raises Jumping, leaves through its own exit transition. Land and
// RunLand lower Jumping again, otherwise a later fall could not reach Airborne this way. No
// transition here leads to Jump, Land, RunLand or Wave, so they have to be entered by name from
// code.
const char* kMotorController = R"(type: AnimationControllerAsset
parameters:
  - {name: Walk, type: Float}
  - {name: Turn, type: Float}
  - {name: Run, type: Float, defaultFloat: 3}
  - {name: OnGround, type: Bool, defaultBool: true}
  - {name: CanMove, type: Bool, defaultBool: true}
  - {name: JumpHeight, type: Float}
  - {name: JumpForward, type: Float}
  - {name: AngleDeltaRad, type: Float}
  - {name: Jumping, type: Bool}
  - {name: Interacting, type: Bool}
defaultState: Locomotion
anyStateTransitions:
  - {to: Airborne, duration: 0.1, conditions: [{parameter: OnGround, mode: IfNot}, {parameter: Jumping, mode: IfNot}]}
states:
  - name: Locomotion
    loop: true
    blendParameter: Walk
    motions:
      - {threshold: 0}
      - {threshold: 1, velocity: [0, 0, 1.5]}
  - name: Jump
    length: 0.6
    behaviours: [{type: Lume.SetAnimatorBool, Parameter: Jumping}]
    transitions:
      - {to: Airborne, hasExitTime: true, exitTime: 1, duration: 0.1}
  - name: Airborne
    loop: true
  - name: Land
    length: 0.4
    behaviours: [{type: Lume.SetAnimatorBool, Parameter: Jumping, Value: false}]
    transitions:
      - {to: Locomotion, hasExitTime: true, exitTime: 0.9, duration: 0.1}
  - name: RunLand
    length: 0.4
    behaviours: [{type: Lume.SetAnimatorBool, Parameter: Jumping, Value: false}]
    transitions:
      - {to: Locomotion, hasExitTime: true, exitTime: 0.9, duration: 0.1}
  - name: Wave
    length: 1
    behaviours: [{type: Lume.SetAnimatorBool, Parameter: Interacting, ResetOnExit: true}]
    transitions:
      - {to: Locomotion, hasExitTime: true, exitTime: 1, duration: 0.1}
)";

// The box is 1 high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0, where the character's
// feet start.
const char* kGround = R"(  - name: Ground
    layer: Ground
    components:
      - {type: BoxCollider, size: [40, 1, 40], center: [0, -0.5, 0]}
)";

// The character at the origin; `components` and `children` are appended to its lists.
std::string PlayerObject(const std::string& motorFields, const std::string& components,
                         const std::string& children) {
    // Indentation decides where each argument lands. The motor is the last component listed, so
    // `motorFields` at 8 spaces continue its mapping, `components` at 6 spaces add list entries
    // after it, and `children` at 6 spaces follow Model. The capsule's half height equals its
    // centre height, 0.85, so its bottom touches y = 0.
    return R"(  - name: Player
    id: player
    layer: Player
    components:
      - {type: RigidBody, mass: 60}
      - {type: CapsuleCollider, height: 1.7, radius: 0.3, center: [0, 0.85, 0]}
      - {type: AnimationController, controller: {asset: anim/motor}}
      - type: Lume.CharacterController
        m_Grounder: {asset: probes/one}
        m_Character: {ref: player/Model, component: AnimationController}
        GroundMask: [Ground]
        ForwardMask: [Wall]
        ForwarCastHeight: 0.5
        ForwarCastDistance: 1
)" + motorFields +
           components + R"(    children:
      - name: Model
        components: [{type: AnimationController}]
)" + children;
}

// Each fixture prepares its own content but the registry is global, so the once flag keeps the
// type from being registered again by later tests in the same process.
void RegisterPlayerTestTypes() {
    static std::once_flag once;
    std::call_once(once, [] { engine::Registry::Global().Component<MotorDriver>("PlayerTest.MotorDriver"); });
}

}  // namespace

// The jump is cleared and the update counted even when the object has no motor, so `moves` counts
// updates rather than successful Move calls.
void MotorDriver::Update() {
    if (auto* motor = GetComponent<Lume::CharacterController>()) motor->Move(move, jump);
    jump = false;
    ++moves;
}

std::string PreparedPlayerContent(const TempContent& content) {
    RegisterPlayerTestTypes();
    content.Write("build.yaml", "scenes: []\nlayers:\n  8: Player\n  10: Ground\n  11: Wall\n");
    content.Write("assets/probes/one.yaml", "type: Lume.Grounder\nGroundCheckOffset: [[0, 0, 0]]\n");
    content.Write("assets/probes/none.yaml", "type: Lume.Grounder\n");
    content.Write("assets/anim/motor.yaml", kMotorController);
    return content.Dir();
}

std::string MotorScene(const std::string& motorFields, const std::string& extraObjects) {
    return "scene: Motor\nobjects:\n" + std::string(kGround) +
           PlayerObject(motorFields, "      - type: PlayerTest.MotorDriver\n", "") + extraObjects;
}

// `inputFields` extend the input component and need 8 spaces. Indoor and CarView start inactive,
// which leaves Outdoor as the one active virtual camera at load. There is no MotorDriver here, so
// Hold cannot be used with this scene.
std::string RigScene(const std::string& inputFields, const std::string& extraObjects) {
    return "scene: Rig\nobjects:\n" + std::string(kGround) + R"(  - name: GameManager
    components:
      - type: Lume.GameManager
        Player: {ref: player, component: AnimationController}
        Car: {ref: car, component: Car}
  - name: CameraRig
    id: rig
    components:
      - type: Lume.CameraManager
        CameraBrain: {ref: rig/Main, component: CameraController}
        FollowTarget: {ref: player/Pivot}
        CarCamera: {ref: rig/CarView}
        DefaultCameraShaker: {ref: rig, component: ImpulseSource}
        GlobalVolume: {ref: rig, component: PostProcessVolume}
        MainCameraIndoor: {ref: rig/Indoor}
        MainCameraOutdoor: {ref: rig/Outdoor}
      - type: ImpulseSource
      - type: PostProcessVolume
    children:
      - name: Main
        tag: MainCamera
        components: [{type: Camera}, {type: CameraController, updateMode: PhysicsStep}]
      - name: Outdoor
        components: [{type: VirtualCamera, follow: {ref: player/Pivot}, followOffset: [0, 0, -4]}]
      - name: Indoor
        active: false
        components: [{type: VirtualCamera, follow: {ref: player/Pivot}, followOffset: [0, 0, -2]}]
      - name: CarView
        active: false
        components: [{type: VirtualCamera, priority: 20, follow: {ref: car}, followOffset: [0, 2, -6]}]
  - name: Car
    id: car
    position: [5, 0, 0]
    components: [{type: Car}]
)" +
           PlayerObject("", "      - type: Lume.ControllerInputManager\n" + inputFields,
                        "      - name: Pivot\n        position: [0, 1.5, 0]\n") +
           extraObjects;
}

// A failed ASSERT leaves Load but not the test that called it. The component pointers are not
// asserted, so one missing from the scene stays null.
void MotorTest::Load(const std::string& yaml) {
    world.LoadSceneText(yaml, "Motor");
    player = engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    motor = player->GetComponent<Lume::CharacterController>();
    driver = player->GetComponent<MotorDriver>();
    body = player->GetComponent<engine::RigidBody>();
    animator = player->GetComponent<engine::AnimationController>();
}

// `move` stays set after the call, so frames stepped later still walk. With 3 frames and
// `jumpFirst`, the first Update passes the jump and clears it, and the following ones pass false.
void MotorTest::Hold(engine::Vector3 move, int frames, bool jumpFirst) {
    driver->move = move;
    driver->jump = jumpFirst;
    world.Frames(frames);
}

}  // namespace test
