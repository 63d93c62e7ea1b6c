// On something the player pushes (the shopping cart): while the player rides it in drive mode, the
// player's legs walk as it rolls and stand still when it stops, so the player is seen pushing it.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}  // namespace engine

class PushWalk : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float MinSpeed = 0.2f;  ///< m/s of this object's body from which the player walks

    void Update() override;
};
