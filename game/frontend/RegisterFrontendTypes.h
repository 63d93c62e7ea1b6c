#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the front end's components (menus, cash, saved progress).
void RegisterFrontendTypes(engine::Registry& registry);

}  // namespace game
