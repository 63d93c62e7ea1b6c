/*
 * Hands one registry to each camera type's own Register in turn, so a new camera type needs a call
 * here as well; the FollowSpace enumeration comes in through VirtualCamera's.
 */
#include "engine/camera/RegisterCameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraController.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void RegisterCameraTypes(Registry& registry) {
    Camera::Register(registry);
    CameraBlend::Register(registry);
    VirtualCamera::Register(registry);
    CameraController::Register(registry);
    ImpulseSource::Register(registry);
    PostProcessProfile::Register(registry);
    PostProcessVolume::Register(registry);
}

}  // namespace engine
