/*
 * Provides an ability whose Move writes one log line and changes nothing else.
 */
#include "game/player/Swiming.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

void Swiming::Move() {
    engine::Log::Info("Swiming");
}

void Swiming::Register(engine::Registry& r) {
    r.Asset<Swiming, CharacterAbility>("Swiming");
}
