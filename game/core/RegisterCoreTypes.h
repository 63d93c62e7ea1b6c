#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the game core's components (mission flow services).
void RegisterCoreTypes(engine::Registry& registry);

}  // namespace game
