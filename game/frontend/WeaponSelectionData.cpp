/*
 * Takes the unlock flag from the constructor's argument, locked by default, and registers it
 * together with the weapon's name.
 */
#include "game/frontend/WeaponSelectionData.h"

#include "engine/core/Reflect.h"

WeaponSelectionData::WeaponSelectionData(bool unlocked) : unlock(unlocked) {}

void WeaponSelectionData::Register(engine::Registry& r) {
    r.Record<WeaponSelectionData>("WeaponSelectionData")
        .Field("Name", &WeaponSelectionData::Name)
        .Field("unlock", &WeaponSelectionData::unlock);
}
