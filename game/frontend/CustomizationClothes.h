// The player's clothes: the normal look (hair, pants, shirt and shoes) or the beach look (the beach
// pants, shirt and shoes and the beach dress), kept in the "BeachClothes" preference and shown again each
// time the player is enabled. The environment's event lists switch it through InstanceManager.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Registry;
}  // namespace engine

class CustomizationClothes : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    // Entry 0 of pants, shirts and shoes is the beach look, entry 1 the normal one.
    std::vector<engine::Ref<engine::GameObject>> Hair;
    std::vector<engine::Ref<engine::GameObject>> Pants;
    std::vector<engine::Ref<engine::GameObject>> Shirts;
    std::vector<engine::Ref<engine::GameObject>> Shoes;
    engine::Ref<engine::GameObject> BeachDress;

    void OnEnable() override { CheckClothes(); }

    /// Shows the look the preference holds and nothing else of the clothes.
    void CheckClothes();
    /// "BeachClothes" = 1, then CheckClothes.
    void WearBeachDress();
    /// "BeachClothes" = 0, then CheckClothes.
    void WearNormalClothes();
};
