/*
 * Starts the record with two default-built categories, each holding its own five weapons, and
 * registers the fields under their saved names.
 */
#include "game/frontend/WeaponData.h"

#include "engine/core/Reflect.h"

WeaponData::WeaponData() : m_Weapons(2) {}

void WeaponData::Register(engine::Registry& r) {
    r.Record<WeaponData>("WeaponData")
        .Field("CurrentLightWeapon", &WeaponData::CurrentLightWeapon)
        .Field("CurrentHeavyWeapon", &WeaponData::CurrentHeavyWeapon)
        .Field("CurrentRangedWeapon", &WeaponData::CurrentRangedWeapon)
        .Field("m_Weapons", &WeaponData::m_Weapons);
}
