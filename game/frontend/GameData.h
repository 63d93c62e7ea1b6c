// The root of the binary save file: coins, current character, weapons, the current episode and level, and
// the episodes with their levels' unlock flags.
#pragma once

#include "game/frontend/CharacterData.h"
#include "game/frontend/EpisodeData.h"
#include "game/frontend/PlayerData.h"
#include "game/frontend/WeaponData.h"

#include <cstdint>
#include <string_view>
#include <vector>

class GameData {
  public:
    static constexpr std::string_view kTypeName = "GameData";

    GameData();  // one episode of ten levels, the first unlocked

    PlayerData m_PlayerData;
    CharacterData m_CharacterData;
    WeaponData m_WeaponData;
    std::int32_t CurrentEpisode = 0;
    std::int32_t CurrentLevel = 0;
    std::vector<EpisodeData> m_EpisodeData;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor&& visit) {
        visit("m_PlayerData", self.m_PlayerData);
        visit("m_CharacterData", self.m_CharacterData);
        visit("m_WeaponData", self.m_WeaponData);
        visit("CurrentEpisode", self.CurrentEpisode);
        visit("CurrentLevel", self.CurrentLevel);
        visit("m_EpisodeData", self.m_EpisodeData);
    }
    bool operator==(const GameData&) const = default;
};
