#include "game/frontend/WeaponCategoriesData.h"

WeaponCategoriesData::WeaponCategoriesData() {
    for (int i = 0; i < 5; ++i) Weapon.emplace_back(i == 0);
}
