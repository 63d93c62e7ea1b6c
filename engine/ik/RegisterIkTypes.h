#pragma once

namespace engine {

class Registry;

/// Registers the IK components.
void RegisterIkTypes(Registry& registry);

}  // namespace engine
