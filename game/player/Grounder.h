// The ground probe shared by walking characters (a data asset, no per-character state): a few rays
// straight down around the feet whose average hit height the character's height is damped toward,
// instead of leaving grounded characters to gravity. Optionally tilts the character to the ground.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

namespace Lume {

class Grounder : public engine::Asset {
  public:
    static void Register(engine::Registry& registry);

    bool HandleRotation = false;
    float PositionSpeed = 15;  ///< damping speed of the height correction, 1/s
    float RotationSpeed = 3;   ///< slerp rate of the tilt, 1/s
    /// Ray origins in the character's frame, metres; an empty list never finds ground.
    std::vector<engine::Vector3> GroundCheckOffset;
    /// Probe rays as debug lines, green on a hit, red on a miss (no effect until the renderer draws them).
    bool Debuging = false;

    /// Casts every probe from `distance` above the feet down to `offset` below them; on any hit moves the
    /// transform's height (and tilt) toward the ground and returns true. Missed probes count as the
    /// character's own height.
    bool Grounded(engine::Transform* transform, float distance, float offset, engine::LayerMask mask) const;
};

}  // namespace Lume
