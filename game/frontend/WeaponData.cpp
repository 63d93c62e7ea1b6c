#include "game/frontend/WeaponData.h"

WeaponData::WeaponData() : m_Weapons(2) {}
