// The player's coins, kept in the save file.
#pragma once

#include <cstdint>
#include <string_view>

class PlayerData {
  public:
    static constexpr std::string_view kTypeName = "PlayerData";

    explicit PlayerData(std::int32_t coins = 0);

    std::int32_t PlayerCoins = 0;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor&& visit) {
        visit("PlayerCoins", self.PlayerCoins);
    }
    bool operator==(const PlayerData&) const = default;
};
