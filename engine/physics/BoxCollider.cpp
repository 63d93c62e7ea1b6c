/*
 * Registers the box's size as a field and converts between the component and the shape description
 * that physics uses. Shape fills a description and Gives tests one against the current settings,
 * so both must cover the same fields.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflect.h"
#include "engine/physics/detail/SameBits.h"

namespace engine {

void BoxCollider::Register(Registry& r) {
    r.Component<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape = BaseShape(ColliderShape::Kind::Box);
    shape.size = size;
    return shape;
}

bool BoxCollider::Gives(const ColliderShape& shape) const {
    return BaseGives(shape, ColliderShape::Kind::Box) && physics::detail::SameBits(shape.size, *size);
}

}  // namespace engine
