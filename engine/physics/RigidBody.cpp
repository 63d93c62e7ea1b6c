#include "engine/physics/RigidBody.h"

#include "engine/core/Reflect.h"

namespace engine {

void RigidBody::Register(Registry& r) {
    r.Component<RigidBody>("RigidBody")
        .Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("freezeRotation", &RigidBody::freezeRotation)
        .Field("velocity", &RigidBody::velocity, kRuntime)
        .Field("angularVelocity", &RigidBody::angularVelocity, kRuntime)
        .Op("SetKinematic", &RigidBody::SetKinematic);
}

}  // namespace engine
