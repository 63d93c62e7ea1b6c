#pragma once

namespace engine {

class Registry;

/// Registers the physics components (RigidBody, the colliders, WheelCollider) and the Mesh asset.
void RegisterPhysicsTypes(Registry& registry);

}  // namespace engine
