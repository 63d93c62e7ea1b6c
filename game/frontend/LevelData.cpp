#include "game/frontend/LevelData.h"

LevelData::LevelData(std::string sceneName, bool unlock)
    : LevelSceneName(std::move(sceneName)), Unlock(unlock) {}
