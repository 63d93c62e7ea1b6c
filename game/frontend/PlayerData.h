// The player's coins, kept in the save file.
#pragma once

#include <cstdint>

namespace engine {
class Registry;
}

class PlayerData {
  public:
    static void Register(engine::Registry& registry);

    explicit PlayerData(std::int32_t coins = 0);

    std::int32_t PlayerCoins = 0;

    bool operator==(const PlayerData&) const = default;
};
