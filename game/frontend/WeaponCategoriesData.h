// A weapon category in the save file: five weapons, the first unlocked at the start.
#pragma once

#include "game/frontend/WeaponSelectionData.h"

#include <vector>

namespace engine {
class Registry;
}

class WeaponCategoriesData {
  public:
    static void Register(engine::Registry& registry);

    WeaponCategoriesData();

    std::vector<WeaponSelectionData> Weapon;

    bool operator==(const WeaponCategoriesData&) const = default;
};
