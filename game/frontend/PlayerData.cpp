#include "game/frontend/PlayerData.h"

PlayerData::PlayerData(std::int32_t coins) : PlayerCoins(coins) {}
