/*
 * Drives an orbit pivot that virtual cameras follow. Init captures the pivot's offset from the
 * player and detaches it; from then on each tick while the component is enabled places it at the
 * player plus that offset and turns it by the drag axes. Until Init has found the game manager and
 * the player, ticks change nothing. The other methods pass a setting to the camera controller, the
 * shaker or the volume, and Has guards them against an unset reference.
 */
#include "game/player/CameraManager.h"

#include "engine/anim/AnimationController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/core/ServiceRegistration.h"
#include "game/player/ControllerInputManager.h"
#include "game/player/LumeMethods.h"

namespace Lume {

namespace {

// Local pitch in 0..360 degrees: 40 is the steepest look down, 340 (-20) the steepest look up.
float ClampPitch(float pitch) {
    // Euler angles wrap, so looking up 30 degrees reads as 330 and is brought to 340, while
    // looking down 55 is brought to 40. The two ranges split at 180, which sends each overshoot to
    // its nearer limit.
    if (pitch > 180 && pitch < 340) return 340;
    if (pitch > 40 && pitch < 180) return 40;
    return pitch;
}

}  // namespace

void CameraManager::Awake() {
    RegisterInstance(this);
    AddStartup(this);
}

void CameraManager::Start() {
    // With InitFromGameManager set, Start leaves the rig unprepared and Init has to be called from
    // elsewhere.
    if (!InitFromGameManager) Init();
}

void CameraManager::AddUpdate() {
    AddTick(this);
}
void CameraManager::RemoveUpdate() {
    RemoveTick(this);
}

void CameraManager::Init() {
    gameManager = GameManager::Instance();
    if (CameraBrain) camera = CameraBrain->GetComponent<engine::Camera>();
    if (engine::Transform* playerTransform = PlayerTransform())
        Controller = playerTransform->gameObject()->GetComponent<ControllerInputManager>();
    if (!Has(FollowTarget.Get(), "FollowTarget")) return;
    // The local pose has to be read before SetParent: once detached, the local position is the
    // world position and the offset would include where the player stood. Init therefore needs the
    // pivot still under its original parent.
    m_PivotTargetRot = FollowTarget->LocalRotation();
    FollowTargetOffset = FollowTarget->LocalPosition();
    FollowTarget->SetParent(nullptr, true);
}

// The step is applied in the pivot's own frame; the offset from the player stays in world axes.
void CameraManager::CameraInputCheck() {
    if (!Has(Controller && FollowTarget && PlayerTransform(), "Controller, FollowTarget or the player"))
        return;
    if (!Controller->CanControl) {
        // The axes are cleared so no old drag is left in them. Returning here also skips the move
        // below, so the pivot stays where it is while control is off.
        x = y = 0;
        return;
    }
    x = engine::Input::GetAxis("Mouse X");
    y = engine::Input::GetAxis("Mouse Y");
    engine::Transform& pivot = *FollowTarget;
    pivot.SetPosition(PlayerTransform()->Position() + FollowTargetOffset);

    m_LookAngle = x * m_TurnSpeed;
    // The sign is flipped because positive pitch looks down: at turn speed 1.5, a y of 2 gives -3
    // degrees and tilts the view up, and an x of 2 gives 3 degrees of yaw.
    m_TiltAngle = -(y * m_TurnSpeed);
    m_PivotTargetRot = engine::Quaternion::Euler(m_TiltAngle, m_LookAngle, 0);
    // The target is built from the current rotation, not from a stored goal. With smoothing 10 and
    // a 0.02 s frame, 0.2 of this frame's step is applied and the rest is dropped, so smoothing
    // also lowers the total turn for a drag.
    const engine::Quaternion target = pivot.LocalRotation() * m_PivotTargetRot;
    const float smoothing = m_TurnSmoothing * engine::Time::DeltaTime();
    pivot.SetLocalRotation(m_TurnSmoothing > 0 ? engine::Slerp(pivot.LocalRotation(), target, smoothing)
                                               : target);

    // Yaw applied in the frame of a tilted pivot brings in some roll, so z is written back as 0
    // each tick to keep the horizon level.
    const engine::Vector3 angles = pivot.LocalEulerAngles();
    pivot.SetLocalEulerAngles({ClampPitch(angles.x), angles.y, 0});
}

// The pivot is brought to the player first: after a teleport it still stands where the player was, and
// facing the point in front of the player from there would not look the way the player faces.
void CameraManager::CameraResetBack() {
    engine::Transform* playerTransform = PlayerTransform();
    if (!Has(FollowTarget && playerTransform, "FollowTarget or the player")) return;
    FollowTarget->SetPosition(playerTransform->Position() + FollowTargetOffset);
    LumeMethods::LookAt(playerTransform->Position() + playerTransform->Forward(), FollowTarget.Get());
}

void CameraManager::ChangeToDriveMode(bool isDrive) {
    if (CameraBrain) {
        engine::Transform* main = CameraBrain->transform();
        main->SetLocalPosition(engine::Vector3::Zero());
        main->SetLocalRotation(engine::Quaternion::Identity());
    }
    if (CarCamera) CarCamera->SetActive(isDrive);
    // The reset goes to the registered instance, which need not be the object this was called on.
    if (CameraManager* rig = Instance()) rig->CameraResetBack();
}

void CameraManager::Shake() {
    if (Has(DefaultCameraShaker.Get(), "DefaultCameraShaker")) DefaultCameraShaker->GenerateImpulse();
}

void CameraManager::ChangeCameraUpdateMode(engine::CameraUpdateMode mode) {
    if (Has(CameraBrain.Get(), "CameraBrain")) CameraBrain->updateMode = mode;
}

void CameraManager::BlendModeChange(const engine::CameraBlend& blend) {
    // The blend stays until the next call, so a caller sets it before the camera switch it is
    // meant for, as CameraFocus does.
    if (Has(CameraBrain.Get(), "CameraBrain")) CameraBrain->defaultBlend = blend;
}

void CameraManager::ChangeGlobalProfile(engine::PostProcessProfile* profile) {
    if (Has(GlobalVolume.Get(), "GlobalVolume")) GlobalVolume->SetProfile(profile);
}

// Null before Init has stored the manager, or while the manager has no player; callers test for
// it.
engine::Transform* CameraManager::PlayerTransform() const {
    return gameManager && gameManager->Player ? gameManager->Player->transform() : nullptr;
}

// One flag serves every reference: after the first warning a different missing one is not logged.
// The result is `present` unchanged, so callers can use it directly as their guard.
bool CameraManager::Has(bool present, const char* what) {
    if (!present && !warned_) {
        engine::Log::Warningf("Lume.CameraManager on {}: {} is not set; the rig leaves the view alone",
                              gameObject()->Path(), what);
        warned_ = true;
    }
    return present;
}

void CameraManager::Register(engine::Registry& r) {
    using C = CameraManager;
    // BlendModeChange is not among the ops; CameraFocus calls it directly from code.
    r.Component<C>("Lume.CameraManager")
        .Field("InitFromGameManager", &C::InitFromGameManager)
        .Field("CameraBrain", &C::CameraBrain)
        .Field("FollowTarget", &C::FollowTarget)
        .Field("FollowTargetOffset", &C::FollowTargetOffset, engine::kRuntime)
        .Field("CarCamera", &C::CarCamera)
        .Field("DefaultCameraShaker", &C::DefaultCameraShaker)
        .Field("GlobalVolume", &C::GlobalVolume)
        .Field("m_TurnSpeed", &C::m_TurnSpeed)
        .Field("m_TurnSmoothing", &C::m_TurnSmoothing)
        .Field("m_LookAngle", &C::m_LookAngle, engine::kRuntime)
        .Field("m_TiltAngle", &C::m_TiltAngle, engine::kRuntime)
        .Field("m_PivotTargetRot", &C::m_PivotTargetRot, engine::kRuntime)
        .Field("camera", &C::camera, engine::kRuntime)
        .Field("gameManager", &C::gameManager, engine::kRuntime)
        .Field("Controller", &C::Controller, engine::kRuntime)
        .Field("player", &C::player)
        .Field("x", &C::x, engine::kRuntime)
        .Field("y", &C::y, engine::kRuntime)
        .Field("MainCameraIndoor", &C::MainCameraIndoor)
        .Field("MainCameraOutdoor", &C::MainCameraOutdoor)
        .Op("Init", &C::Init)
        .Op("CameraInputCheck", &C::CameraInputCheck)
        .Op("CameraResetBack", &C::CameraResetBack)
        .Op("ChangeToDriveMode", &C::ChangeToDriveMode)
        .Op("Shake", &C::Shake)
        .Op("ChangeCameraUpdateMode", &C::ChangeCameraUpdateMode)
        .Op("ChangeGlobalProfile", &C::ChangeGlobalProfile)
        .Op("CameraRotateTo", &C::CameraRotateTo)
        .Op("CameraReset", &C::CameraReset);
}

}  // namespace Lume
