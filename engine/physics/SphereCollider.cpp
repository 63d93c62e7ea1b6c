/*
 * Describes a sphere collider as its base shape plus a radius, and tells whether a given shape
 * still matches that description.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflect.h"
#include "engine/physics/detail/SameBits.h"

namespace engine {

void SphereCollider::Register(Registry& r) {
    r.Component<SphereCollider, Collider>("SphereCollider").Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape = BaseShape(ColliderShape::Kind::Sphere);
    shape.radius = radius;
    return shape;
}

// Compares what Shape() fills in: the base part and the radius. Whatever Shape() comes to set must
// be compared here as well.
bool SphereCollider::Gives(const ColliderShape& shape) const {
    return BaseGives(shape, ColliderShape::Kind::Sphere) && physics::detail::SameBits(shape.radius, *radius);
}

}  // namespace engine
