/*
 * Fills a level's scene name and unlock flag, and registers both for the save file's mapping and
 * printing.
 */
#include "game/frontend/LevelData.h"

#include "engine/core/Reflect.h"

LevelData::LevelData(std::string sceneName, bool unlock)
    : LevelSceneName(std::move(sceneName)), Unlock(unlock) {}

void LevelData::Register(engine::Registry& r) {
    r.Record<LevelData>("LevelData")
        .Field("LevelSceneName", &LevelData::LevelSceneName)
        .Field("Unlock", &LevelData::Unlock);
}
