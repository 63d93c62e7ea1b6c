#include "game/frontend/RegisterFrontendTypes.h"

#include "game/frontend/SaveManager.h"

namespace game {

void RegisterFrontendTypes(engine::Registry& registry) { SaveManager::Register(registry); }

}  // namespace game
