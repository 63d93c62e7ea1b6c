#include "game/player/CharacterController.h"

#include "engine/core/Reflect.h"

namespace Lume {

void CharacterController::Register(engine::Registry& r) { r.Component<CharacterController>("Lume.CharacterController"); }

}  // namespace Lume
