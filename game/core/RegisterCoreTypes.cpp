#include "game/core/RegisterCoreTypes.h"

#include "game/core/GameManager.h"
#include "game/core/TimelineController.h"
#include "game/core/UIManager.h"

namespace game {

void RegisterCoreTypes(engine::Registry& registry) {
    Lume::GameManager::Register(registry);
    Lume::UIManager::Register(registry);
    Lume::TimelineController::Register(registry);
}

}  // namespace game
