// The controller on the main camera: every update it shows the active virtual camera of highest priority,
// blends to a newly chosen one with its default blend, and adds the camera shakes under way. It places
// its own object and sets the field of view of the Camera beside it.
#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraPose.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Registry;

/// When virtual cameras move and the controller shows them. PhysicsStep: both in each physics step (no
/// update in a frame without one). LateUpdate: both after the late updates. Smart: virtual cameras whose
/// targets physics moves update in the physics step, the others and the controller after late updates.
enum class CameraUpdateMode { PhysicsStep = 0, LateUpdate = 1, Smart = 2 };

class CameraController : public Behaviour {
  public:
    static void Register(Registry& registry);

    /// Used for each change of virtual camera; a blend under way keeps the settings it started with.
    CameraBlend defaultBlend;
    CameraUpdateMode updateMode = CameraUpdateMode::LateUpdate;

    /// The virtual camera shown (blended to, during a blend); nullptr before the first update or when no
    /// virtual camera is enabled.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraSystem;

    /// One update of deltaTime seconds: choose, blend, shake, place.
    void UpdateOutput(float deltaTime);

    void Switch(VirtualCamera* next);
    void Show(const CameraPose& pose);

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_;  ///< the camera blended from; unset when the blend began inside another
    CameraPose fromPose_;      ///< its last pose, or the blended view the new blend began from
    CameraPose shown_;         ///< the last view shown, shake excluded
    bool hasShown_ = false;
    CameraBlend blend_;
    float blendElapsed_ = 0;
    bool blending_ = false;
    bool warnedCurve_ = false;
};

}  // namespace engine
