#include "game/frontend/WeaponSelectionData.h"

WeaponSelectionData::WeaponSelectionData(bool unlocked) : unlock(unlocked) {}
