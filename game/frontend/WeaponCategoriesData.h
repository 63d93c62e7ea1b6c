// A weapon category in the save file: five weapons, the first unlocked at the start.
#pragma once

#include "game/frontend/WeaponSelectionData.h"

#include <string_view>
#include <vector>

class WeaponCategoriesData {
  public:
    static constexpr std::string_view kTypeName = "WeaponCategoriesData";

    WeaponCategoriesData();

    std::vector<WeaponSelectionData> Weapon;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor&& visit) {
        visit("Weapon", self.Weapon);
    }
    bool operator==(const WeaponCategoriesData&) const = default;
};
