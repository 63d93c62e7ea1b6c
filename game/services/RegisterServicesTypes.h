#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Registers the monetisation and analytics components.
void RegisterServicesTypes(engine::Registry& registry);

}  // namespace game
