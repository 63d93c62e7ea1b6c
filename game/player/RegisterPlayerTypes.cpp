#include "game/player/RegisterPlayerTypes.h"

#include "game/player/CameraManager.h"
#include "game/player/CharacterController.h"
#include "game/player/ControllerInputManager.h"

namespace game {

void RegisterPlayerTypes(engine::Registry& registry) {
    Lume::CameraManager::Register(registry);
    Lume::CharacterController::Register(registry);
    Lume::ControllerInputManager::Register(registry);
}

}  // namespace game
