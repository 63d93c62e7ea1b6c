/*
 * Builds a new episode's levels and registers its fields. A totalLevel of 3 gives Level1, Level2
 * and Level3, where only the first, at i == 0, is unlocked.
 */
#include "game/frontend/EpisodeData.h"

#include "engine/core/Reflect.h"

#include <string>

EpisodeData::EpisodeData(std::int32_t totalLevel, bool unlock)
    : EpisodeTotalLevel(totalLevel), Unlock(unlock) {
    for (std::int32_t i = 0; i < totalLevel; ++i)
        m_LevelData.emplace_back("Level" + std::to_string(i + 1), i == 0);
}

void EpisodeData::Register(engine::Registry& r) {
    r.Record<EpisodeData>("EpisodeData")
        .Field("EpisodeTotalLevel", &EpisodeData::EpisodeTotalLevel)
        .Field("Unlock", &EpisodeData::Unlock)
        .Field("m_LevelData", &EpisodeData::m_LevelData);
}
