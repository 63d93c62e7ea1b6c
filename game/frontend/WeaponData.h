// The weapons in the save file: the current light, heavy and ranged weapon and two categories of weapons.
#pragma once

#include "game/frontend/WeaponCategoriesData.h"

#include <cstdint>
#include <string_view>
#include <vector>

class WeaponData {
  public:
    static constexpr std::string_view kTypeName = "WeaponData";

    WeaponData();

    std::int32_t CurrentLightWeapon = 0;
    std::int32_t CurrentHeavyWeapon = 0;
    std::int32_t CurrentRangedWeapon = 0;
    std::vector<WeaponCategoriesData> m_Weapons;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor&& visit) {
        visit("CurrentLightWeapon", self.CurrentLightWeapon);
        visit("CurrentHeavyWeapon", self.CurrentHeavyWeapon);
        visit("CurrentRangedWeapon", self.CurrentRangedWeapon);
        visit("m_Weapons", self.m_Weapons);
    }
    bool operator==(const WeaponData&) const = default;
};
