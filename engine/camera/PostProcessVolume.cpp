#include "engine/camera/PostProcessVolume.h"

#include "engine/camera/PostProcessProfile.h"
#include "engine/core/Reflect.h"

namespace engine {

void PostProcessVolume::SetProfile(PostProcessProfile* next) { profile = next; }

void PostProcessVolume::Register(Registry& r) {
    r.Component<PostProcessVolume>("PostProcessVolume")
        .Field("profile", &PostProcessVolume::profile)
        .Field("isGlobal", &PostProcessVolume::isGlobal)
        .Field("weight", &PostProcessVolume::weight)
        .Field("priority", &PostProcessVolume::priority)
        .Op("SetProfile", &PostProcessVolume::SetProfile);
}

}  // namespace engine
