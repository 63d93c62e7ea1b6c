// The root of the binary save file: coins, current character, weapons, the current episode and level, and
// the episodes with their levels' unlock flags.
#pragma once

#include "game/frontend/CharacterData.h"
#include "game/frontend/EpisodeData.h"
#include "game/frontend/PlayerData.h"
#include "game/frontend/WeaponData.h"

#include <cstdint>
#include <vector>

namespace engine {
class Registry;
}

class GameData {
  public:
    static void Register(engine::Registry& registry);

    GameData();  // one episode of ten levels, the first unlocked

    PlayerData m_PlayerData;
    CharacterData m_CharacterData;
    WeaponData m_WeaponData;
    std::int32_t CurrentEpisode = 0;
    std::int32_t CurrentLevel = 0;
    std::vector<EpisodeData> m_EpisodeData;

    bool operator==(const GameData&) const = default;
};
