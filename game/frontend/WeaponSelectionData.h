// One weapon of a weapon category in the save file and whether it is unlocked.
#pragma once

#include <string>

namespace engine {
class Registry;
}

class WeaponSelectionData {
  public:
    static void Register(engine::Registry& registry);

    explicit WeaponSelectionData(bool unlocked = false);

    std::string Name = "Weapon";
    bool unlock = false;

    bool operator==(const WeaponSelectionData&) const = default;
};
