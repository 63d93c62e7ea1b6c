/*
 * Drives the camera object from whichever virtual camera the CameraSystem ranks best. UpdateOutput
 * calls Switch when that choice changes, mixes the old and new poses while a blend runs, and
 * passes the result to Show. The view is remembered before shake is added, so a later blend does
 * not start from a shaken position.
 */
#include "engine/camera/CameraController.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void CameraController::Register(Registry& r) {
    r.Enum<CameraUpdateMode>("CameraUpdateMode")
        .Value("PhysicsStep", CameraUpdateMode::PhysicsStep)
        .Value("LateUpdate", CameraUpdateMode::LateUpdate)
        .Value("Smart", CameraUpdateMode::Smart);
    r.Component<CameraController>("CameraController")
        .Field("defaultBlend", &CameraController::defaultBlend)
        .Field("updateMode", &CameraController::updateMode);
}

void CameraController::OnEnable() {
    active_ = nullptr;
    blending_ = false;
    // Forgetting the last view makes the first camera after enabling appear without a blend.
    hasShown_ = false;
    CameraSystem::Get().AddController(this);
}

void CameraController::OnDisable() {
    CameraSystem::Get().RemoveController(this);
}

// The update that changes camera shows where the blend starts; each later one advances it.
void CameraController::UpdateOutput(float deltaTime) {
    CameraSystem& system = CameraSystem::Get();
    VirtualCamera* best = system.Best();
    if (best != active_.Get())
        Switch(best);
    else if (blending_)
        blendElapsed_ += deltaTime;
    // With no virtual camera the object stays put. The last view is kept, so a camera that turns
    // up later blends from it.
    if (!best) return;
    CameraPose pose = best->Pose();
    if (blending_) {
        // The old camera can go on moving during the blend; once it is gone, its last pose stands
        // in.
        if (const VirtualCamera* from = from_.Get()) fromPose_ = from->Pose();
        // The duration is above 0 here because Switch treats anything else as a cut. With 2
        // seconds, 0.5 elapsed gives t = 0.25.
        const float t = blendElapsed_ / blend_.duration;
        if (t >= 1)
            blending_ = false;
        else
            pose = BlendPoses(fromPose_, pose, blend_.Weight(t));
    }
    shown_ = pose;
    hasShown_ = true;
    pose.position += system.Shake(Time::GameTime());
    Show(pose);
}

// The first camera, and any change with a cut, shows at once. A change during a blend starts from the
// blended view.
void CameraController::Switch(VirtualCamera* next) {
    VirtualCamera* previous = active_.Get();
    active_ = next;
    const bool fromSomewhere = previous || hasShown_;
    if (!next || !fromSomewhere || defaultBlend.IsCut()) {
        blending_ = false;
        return;
    }
    // During a blend the new one starts from the fixed view last shown, since following either
    // camera would make the picture jump.
    from_ = blending_ ? nullptr : previous;
    fromPose_ = blending_ || !previous ? shown_ : previous->Pose();
    blend_ = defaultBlend;
    // The fallback alters the copy, leaving defaultBlend as configured; the warning appears once
    // per controller.
    if (blend_.style == CameraBlendStyle::Custom && blend_.curve.keys.empty()) {
        if (!warnedCurve_)
            Log::Warningf("{}: CameraController.defaultBlend is Custom without a curve; it blends linearly",
                          gameObject()->Path());
        warnedCurve_ = true;
        blend_.style = CameraBlendStyle::Linear;
    }
    blendElapsed_ = 0;
    blending_ = true;
}

void CameraController::Show(const CameraPose& pose) {
    transform()->SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

}  // namespace engine
