/*
 * Joins the CameraSystem's volume list while enabled, which is where ActiveVolume looks for the
 * picture's profile. Disabling and enabling again moves a volume to the end of that list, so it
 * then wins ties of priority.
 */
#include "engine/camera/PostProcessVolume.h"

#include "engine/camera/CameraSystem.h"
#include "engine/camera/PostProcessProfile.h"
#include "engine/core/Reflect.h"

namespace engine {

void PostProcessVolume::SetProfile(PostProcessProfile* next) { profile = next; }

// Bloom is not counted, as the renderer has no glow pass, and neither is the filter's alpha: a
// profile that sets just these returns false.
bool PostProcessVolume::ChangesPicture() const {
    const PostProcessProfile* p = profile.Get();
    return p && weight > 0 &&
           (p->exposure != 0 || p->contrast != 0 || p->saturation != 0 || p->vignetteIntensity != 0 ||
            p->colorFilter.r != 1 || p->colorFilter.g != 1 || p->colorFilter.b != 1);
}

void PostProcessVolume::OnEnable() {
    CameraSystem::Get().AddVolume(this);
}

void PostProcessVolume::OnDisable() {
    CameraSystem::Get().RemoveVolume(this);
}

void PostProcessVolume::Register(Registry& r) {
    r.Component<PostProcessVolume>("PostProcessVolume")
        .Field("profile", &PostProcessVolume::profile)
        .Field("isGlobal", &PostProcessVolume::isGlobal)
        .Field("weight", &PostProcessVolume::weight)
        .Field("priority", &PostProcessVolume::priority)
        .Op("SetProfile", &PostProcessVolume::SetProfile);
}

}  // namespace engine
