/*
 * Fills the global registry with the engine's types and then the game's, through one call per
 * module.
 */
#include "game/RegisterGameTypes.h"

#include <mutex>

#include "engine/RegisterEngineTypes.h"
#include "engine/core/Registry.h"
#include "game/ai/RegisterAiTypes.h"
#include "game/core/RegisterCoreTypes.h"
#include "game/frontend/RegisterFrontendTypes.h"
#include "game/minigames/RegisterMinigamesTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/services/RegisterServicesTypes.h"
#include "game/vehicles/RegisterVehiclesTypes.h"

namespace game {

void RegisterAllTypes() {
    // Later calls return without registering again, so a fuzz target can call this for every
    // input; a concurrent caller waits for the first to finish.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::Registry& registry = engine::Registry::Global();
        // The engine goes first because game types name engine types as their base, as AIAction
        // does with engine::Asset.
        engine::RegisterEngineTypes(registry);
        RegisterCoreTypes(registry);
        RegisterFrontendTypes(registry);
        RegisterMinigamesTypes(registry);
        RegisterPlayerTypes(registry);
        RegisterAiTypes(registry);
        RegisterServicesTypes(registry);
        RegisterVehiclesTypes(registry);
    });
}

}  // namespace game
