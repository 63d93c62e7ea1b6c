// Lists every field of a GameData, one "path = value" line each in declaration order
// ("m_PlayerData.PlayerCoins = 0", "m_EpisodeData[0].m_LevelData[1].LevelSceneName = \"Level2\""); an
// empty array shows as "path = []".
#pragma once

#include "game/frontend/GameData.h"

#include <string>

std::string PrintGameData(const GameData& data);
