/*
 * Builds the coin record from a starting amount and registers its one field.
 */
#include "game/frontend/PlayerData.h"

#include "engine/core/Reflect.h"

PlayerData::PlayerData(std::int32_t coins) : PlayerCoins(coins) {}

void PlayerData::Register(engine::Registry& r) {
    r.Record<PlayerData>("PlayerData")
        .Field("PlayerCoins", &PlayerData::PlayerCoins);
}
