#include "game/player/ControllerInputManager.h"

#include "engine/core/Reflect.h"
#include "game/core/ServiceRegistration.h"

namespace Lume {

void ControllerInputManager::AddUpdate() { AddTick(this); }
void ControllerInputManager::RemoveUpdate() { RemoveTick(this); }

void ControllerInputManager::Register(engine::Registry& r) {
    r.Component<ControllerInputManager>("Lume.ControllerInputManager")
        .Field("CanControl", &ControllerInputManager::CanControl);
}

}  // namespace Lume
