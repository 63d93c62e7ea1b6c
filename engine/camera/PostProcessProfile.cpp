/*
 * Binds each setting of the look to a field name in the reflection registry; renaming a string
 * here changes the name under which that setting is registered, not the member.
 */
#include "engine/camera/PostProcessProfile.h"

#include "engine/core/Reflect.h"

namespace engine {

void PostProcessProfile::Register(Registry& r) {
    r.Asset<PostProcessProfile>("PostProcessProfile")
        .Field("exposure", &PostProcessProfile::exposure)
        .Field("contrast", &PostProcessProfile::contrast)
        .Field("saturation", &PostProcessProfile::saturation)
        .Field("colorFilter", &PostProcessProfile::colorFilter)
        .Field("bloomIntensity", &PostProcessProfile::bloomIntensity)
        .Field("vignetteIntensity", &PostProcessProfile::vignetteIntensity);
}

}  // namespace engine
