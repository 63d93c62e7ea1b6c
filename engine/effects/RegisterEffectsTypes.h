#pragma once

namespace engine {

class Registry;

/// Registers the decoration effects (the blaster and its projectile).
void RegisterEffectsTypes(Registry& registry);

}  // namespace engine
