/*
 * Declares the single entry point for registering the AI types.
 */
#pragma once

namespace engine {
class Registry;
}

namespace game {

void RegisterAiTypes(engine::Registry& registry);

}  // namespace game
