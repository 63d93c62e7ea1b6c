#include "game/frontend/RegisterFrontendTypes.h"

#include "game/frontend/DataManager.h"
#include "game/frontend/SaveManager.h"

namespace game {

void RegisterFrontendTypes(engine::Registry& registry) {
    SaveManager::Register(registry);
    DataManager::Register(registry);
}

}  // namespace game
