// The player's switch between the normal clothes and the beach dress, kept in the "BeachClothes"
// preference. This is the part the environment's event lists reach through InstanceManager; the
// clothing objects it shows and hides come with the wardrobe.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class CustomizationClothes : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    /// "BeachClothes" = 1.
    void WearBeachDress();
    /// "BeachClothes" = 0.
    void WearNormalClothes();
};
