/*
 * Builds a category of five weapons, unlocking only index 0, and registers the list as a record
 * field.
 */
#include "game/frontend/WeaponCategoriesData.h"

#include "engine/core/Reflect.h"

WeaponCategoriesData::WeaponCategoriesData() {
    for (int i = 0; i < 5; ++i) Weapon.emplace_back(i == 0);
}

void WeaponCategoriesData::Register(engine::Registry& r) {
    r.Record<WeaponCategoriesData>("WeaponCategoriesData")
        .Field("Weapon", &WeaponCategoriesData::Weapon);
}
