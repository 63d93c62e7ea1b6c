#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the player character and camera components.
void RegisterPlayerTypes(engine::Registry& registry);

}  // namespace game
