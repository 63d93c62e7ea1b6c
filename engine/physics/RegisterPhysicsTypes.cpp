/*
 * Registers the physics types with the registry in one call, each through its own Register
 * function.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBodyConstraints.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

void RegisterPhysicsTypes(Registry& registry) {
    // The constraints go in ahead of RigidBody, which has a field of that name.
    RegisterRigidBodyConstraints(registry);
    RigidBody::Register(registry);
    // The base goes in before the concrete shapes; MeshCollider, for one, registers with Collider
    // as its base.
    Collider::Register(registry);
    BoxCollider::Register(registry);
    SphereCollider::Register(registry);
    CapsuleCollider::Register(registry);
    Mesh::Register(registry);
    MeshCollider::Register(registry);
    WheelCollider::Register(registry);
}

}  // namespace engine
