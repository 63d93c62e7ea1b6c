#include "game/frontend/GameData.h"

GameData::GameData() : m_EpisodeData(1) {}
