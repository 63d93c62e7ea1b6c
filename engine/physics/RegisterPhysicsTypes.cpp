#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void RegisterPhysicsTypes(Registry& registry) {
    RigidBody::Register(registry);
    Collider::Register(registry);
}

}  // namespace engine
