// One weapon of a weapon category in the save file and whether it is unlocked.
#pragma once

#include <string>
#include <string_view>

class WeaponSelectionData {
  public:
    static constexpr std::string_view kTypeName = "WeaponSelectionData";

    explicit WeaponSelectionData(bool unlocked = false);

    std::string Name = "Weapon";
    bool unlock = false;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor&& visit) {
        visit("Name", self.Name);
        visit("unlock", self.unlock);
    }
    bool operator==(const WeaponSelectionData&) const = default;
};
