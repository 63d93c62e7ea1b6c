/*
 * Turns input axes into one Move call on the motor per tick. Start finds the camera and the motor;
 * enabling and disabling the component adds it to and removes it from the tick list. While a motor
 * exists it is called even when control is off, because the motor also needs that call for
 * grounding and falling.
 */
#include "game/player/ControllerInputManager.h"

#include "engine/camera/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/core/ServiceRegistration.h"
#include "game/player/CameraManager.h"
#include "game/player/CharacterController.h"

namespace Lume {

namespace {

// The view's forward on the ground plane. A camera looking straight down has none: its up vector, which
// then points where forward was, stands in.
engine::Vector3 GroundForward(const engine::Transform& cam) {
    // Normalising after dropping the height keeps the camera's pitch from slowing the character:
    // looking 60 degrees down leaves a flat length of 0.5, which is brought back to 1.
    const engine::Vector3 flat = engine::Scale(cam.Forward(), {1, 0, 1}).Normalized();
    if (flat.SqrMagnitude() > 0) return flat;
    return engine::Scale(cam.Up(), {1, 0, 1}).Normalized();
}

}  // namespace

// A camera set in the scene wins over the rig's. Finding none is only a warning, since TickUpdate
// then falls back to the world axes.
void ControllerInputManager::Start() {
    if (!m_Cam)
        if (CameraManager* rig = CameraManager::Instance(); rig && rig->CameraBrain)
            m_Cam = rig->CameraBrain->transform();
    if (!m_Cam)
        engine::Log::Warning(
            "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
    m_Character = GetComponent<CharacterController>();
    if (!m_Character)
        engine::Log::Warningf(
            "Lume.ControllerInputManager on {}: no Lume.CharacterController beside it to drive",
            gameObject()->Path());
}

void ControllerInputManager::AddUpdate() {
    AddTick(this);
}
void ControllerInputManager::RemoveUpdate() {
    RemoveTick(this);
}

void ControllerInputManager::TickUpdate() {
    CharacterController* motor = m_Character.Get();
    if (!motor) return;
    if (!CanControl) {
        motor->Move(engine::Vector3::Zero(), false);
        return;
    }
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    // Keeps a jump that is already pending. The flag is cleared after the motor has seen it, so
    // one press asks for one jump, and a press in mid-air is not saved for the landing.
    if (!m_Jump) m_Jump = engine::Input::GetButtonDown("Jump");
    engine::Vector3 forward = engine::Vector3::Forward();
    engine::Vector3 right = engine::Vector3::Right();
    if (engine::Transform* cam = m_Cam.Get()) {
        m_CamForward = GroundForward(*cam);
        forward = m_CamForward;
        right = cam->Right();
    }
    // Both axes at 1 give a length of about 1.41; the motor shortens it to 1, so diagonals are no
    // faster.
    m_Move = v * forward + h * right;
    motor->Move(m_Move, m_Jump);
    m_Jump = false;
}

void ControllerInputManager::Register(engine::Registry& r) {
    using C = ControllerInputManager;
    r.Component<C>("Lume.ControllerInputManager")
        .Field("CanControl", &C::CanControl)
        .Field("m_Character", &C::m_Character, engine::kRuntime)
        .Field("m_Cam", &C::m_Cam)
        .Field("m_CamForward", &C::m_CamForward, engine::kRuntime)
        .Field("m_Move", &C::m_Move, engine::kRuntime)
        .Field("m_Jump", &C::m_Jump, engine::kRuntime);
}

}  // namespace Lume
