// The camera rig: keeps the orbit pivot that the indoor and outdoor third-person virtual cameras follow at
// the player and turns it from the touch rig's drag axes, points it behind the player after teleports,
// switches the car camera in drive mode, and exposes the camera controller's update mode, default blend,
// shake and the global post-processing profile to the rest of the game.
#pragma once

#include "engine/camera/CameraController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/IUpdateOptimizer.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Camera;
class GameObject;
class ImpulseSource;
class PostProcessProfile;
class PostProcessVolume;
class Registry;
class Transform;
struct CameraBlend;
}  // namespace engine

namespace Lume {

class ControllerInputManager;
class GameManager;

class CameraManager : public engine::Behaviour,
                      public SceneSingleton<CameraManager>,
                      public IUpdateOptimizer {
  public:
    static void Register(engine::Registry& registry);

    bool InitFromGameManager = true;
    /// The controller on the main camera; its transform is the main camera's.
    engine::Ref<engine::CameraController> CameraBrain;
    /// The orbit pivot the third-person virtual cameras follow; detached from its parent by Init.
    engine::Ref<engine::Transform> FollowTarget;
    engine::Vector3 FollowTargetOffset;  ///< m, pivot offset from the player in world axes, captured by Init
    engine::Ref<engine::GameObject> CarCamera;
    engine::Ref<engine::ImpulseSource> DefaultCameraShaker;
    engine::Ref<engine::PostProcessVolume> GlobalVolume;
    float m_TurnSpeed = 1.5f;   ///< degrees per axis unit per frame
    float m_TurnSmoothing = 0;  ///< 0 turns at once; above 0, slerp rate per second
    float m_LookAngle = 0;      ///< degrees, this frame's yaw step
    float m_TiltAngle = 0;      ///< degrees, this frame's pitch step
    engine::Quaternion m_PivotTargetRot;
    engine::Ref<engine::Camera> camera;
    engine::Ref<GameManager> gameManager;
    engine::Ref<ControllerInputManager> Controller;
    engine::Ref<engine::Transform> player;  ///< not used
    float x = 0;
    float y = 0;
    engine::Ref<engine::GameObject> MainCameraIndoor;
    engine::Ref<engine::GameObject> MainCameraOutdoor;

    void Awake() override;
    void Start() override;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }

    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override { CameraInputCheck(); }

    /// Captures the pivot's rotation and offset from the player and detaches it.
    void Init();
    /// Moves the pivot to the player and turns it by this frame's drag, pitch held within -20..+40 degrees.
    void CameraInputCheck();
    /// Turns the pivot about the vertical axis to look the way the player faces; pitch becomes 0.
    void CameraResetBack();
    /// Main camera back to its rig's origin, car camera on (true) or off, view behind the player.
    void ChangeToDriveMode(bool isDrive);
    /// One impulse from DefaultCameraShaker.
    void Shake();
    void ChangeCameraUpdateMode(engine::CameraUpdateMode mode);
    /// Replaces the camera controller's default blend (style, duration and custom curve).
    void BlendModeChange(const engine::CameraBlend& blend);
    void ChangeGlobalProfile(engine::PostProcessProfile* profile);
    void CameraRotateTo(float /*angle*/) {}
    void CameraReset() {}

  private:
    engine::Transform* PlayerTransform() const;
    /// Says once which reference the rig lacks; false while it lacks one.
    bool Has(bool present, const char* what);

    bool warned_ = false;
};

}  // namespace Lume
