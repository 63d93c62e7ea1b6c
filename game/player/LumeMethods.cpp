#include "game/player/LumeMethods.h"

#include "engine/core/Transform.h"

namespace Lume {

void LumeMethods::Align(engine::Transform* target, engine::Transform* AlighTo) {
    if (!target || !AlighTo) return;
    target->SetPositionAndRotation(AlighTo->Position(), AlighTo->Rotation());
}

}  // namespace Lume
