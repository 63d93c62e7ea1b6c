#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the learning section's components.
void RegisterMinigamesTypes(engine::Registry& registry);

}  // namespace game
