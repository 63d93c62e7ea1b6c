// Keeps an object (a sign, a waving neighbour's head) turned towards the player.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class HouseLookAt : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> Target;  ///< the object tagged "Player", taken at start

    void Start() override;
    void Update() override;
};
