// The weapons in the save file: the current light, heavy and ranged weapon and two categories of weapons.
#pragma once

#include "game/frontend/WeaponCategoriesData.h"

#include <cstdint>
#include <vector>

namespace engine {
class Registry;
}

class WeaponData {
  public:
    static void Register(engine::Registry& registry);

    WeaponData();

    std::int32_t CurrentLightWeapon = 0;
    std::int32_t CurrentHeavyWeapon = 0;
    std::int32_t CurrentRangedWeapon = 0;
    std::vector<WeaponCategoriesData> m_Weapons;

    bool operator==(const WeaponData&) const = default;
};
