// The player's input: reads the touch rig once per frame (through GameManager's frame list) and hands a
// camera-relative move to the motor. CanControl holds the character still when cleared.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/IUpdateOptimizer.h"

namespace engine {
class Registry;
}

namespace Lume {

class ControllerInputManager : public engine::Behaviour, public IUpdateOptimizer {
public:
    static void Register(engine::Registry& registry);

    bool CanControl = true;

    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }

    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override {}
};

}  // namespace Lume
