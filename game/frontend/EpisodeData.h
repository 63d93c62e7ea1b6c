// An episode in the save file: its levels, "Level1" onwards, with only the first unlocked at the start.
#pragma once

#include "game/frontend/LevelData.h"

#include <cstdint>
#include <string_view>
#include <vector>

class EpisodeData {
  public:
    static constexpr std::string_view kTypeName = "EpisodeData";

    // totalLevel levels (none when not positive), named "Level1" to "Level<totalLevel>".
    explicit EpisodeData(std::int32_t totalLevel = 10, bool unlock = true);

    std::int32_t EpisodeTotalLevel = 0;
    bool Unlock = false;
    std::vector<LevelData> m_LevelData;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor&& visit) {
        visit("EpisodeTotalLevel", self.EpisodeTotalLevel);
        visit("Unlock", self.Unlock);
        visit("m_LevelData", self.m_LevelData);
    }
    bool operator==(const EpisodeData&) const = default;
};
