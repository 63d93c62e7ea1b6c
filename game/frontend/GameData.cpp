/*
 * Gives a new save its starting content and registers the root's fields. The 1 is the vector's
 * element count: one EpisodeData made with its default arguments.
 */
#include "game/frontend/GameData.h"

#include "engine/core/Reflect.h"

GameData::GameData() : m_EpisodeData(1) {}

void GameData::Register(engine::Registry& r) {
    r.Record<GameData>("GameData")
        .Field("m_PlayerData", &GameData::m_PlayerData)
        .Field("m_CharacterData", &GameData::m_CharacterData)
        .Field("m_WeaponData", &GameData::m_WeaponData)
        .Field("CurrentEpisode", &GameData::CurrentEpisode)
        .Field("CurrentLevel", &GameData::CurrentLevel)
        .Field("m_EpisodeData", &GameData::m_EpisodeData);
}
