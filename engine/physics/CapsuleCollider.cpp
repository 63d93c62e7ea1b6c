/*
 * Registers the capsule's dimensions as fields, copies them into a shape description and compares
 * them with an existing one.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Reflect.h"
#include "engine/physics/detail/SameBits.h"

namespace engine {

void CapsuleCollider::Register(Registry& r) {
    r.Component<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape = BaseShape(ColliderShape::Kind::Capsule);
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    return shape;
}

// Must test each setting that Shape copies; one left out would let a changed capsule still match
// its old description. The direction is an integer, so plain equality does for it.
bool CapsuleCollider::Gives(const ColliderShape& shape) const {
    return BaseGives(shape, ColliderShape::Kind::Capsule) &&
           physics::detail::SameBits(shape.radius, *radius) &&
           physics::detail::SameBits(shape.height, *height) && shape.direction == direction;
}

}  // namespace engine
