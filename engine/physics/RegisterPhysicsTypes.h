#pragma once

namespace engine {

class Registry;

/// Registers the physics components: RigidBody and the colliders.
void RegisterPhysicsTypes(Registry& registry);

}  // namespace engine
