// A look for the rendered picture (content/assets/...): exposure, colour and lens settings that a
// post-processing volume applies. The camera rig swaps profiles for moods and places.
#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

namespace engine {

class Registry;

class PostProcessProfile : public Asset {
  public:
    static void Register(Registry& registry);

    float exposure = 0;             ///< stops, added to the scene's exposure
    float contrast = 0;             ///< -1..1, 0 leaves the picture unchanged
    float saturation = 0;           ///< -1 (grey) .. 1, 0 unchanged
    Color colorFilter{1, 1, 1, 1};  ///< multiplies the picture
    float bloomIntensity = 0;       ///< 0 for none; read, not drawn yet (the renderer has no glow pass)
    float vignetteIntensity = 0;    ///< 0..1
};

}  // namespace engine
