// An episode in the save file: its levels, "Level1" onwards, with only the first unlocked at the start.
#pragma once

#include "game/frontend/LevelData.h"

#include <cstdint>
#include <vector>

namespace engine {
class Registry;
}

class EpisodeData {
  public:
    static void Register(engine::Registry& registry);

    // totalLevel levels (none when not positive), named "Level1" to "Level<totalLevel>".
    explicit EpisodeData(std::int32_t totalLevel = 10, bool unlock = true);

    std::int32_t EpisodeTotalLevel = 0;
    bool Unlock = false;
    std::vector<LevelData> m_LevelData;

    bool operator==(const EpisodeData&) const = default;
};
