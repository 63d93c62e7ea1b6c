#include "engine/physics/Collider.h"

#include "engine/core/Reflect.h"

namespace engine {

void Collider::Register(Registry& r) {
    r.Abstract<Collider>("Collider", TypeKind::Component, "Behaviour")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
    r.Component<BoxCollider>("BoxCollider", "Collider").Field("size", &BoxCollider::size);
    r.Component<SphereCollider>("SphereCollider", "Collider").Field("radius", &SphereCollider::radius);
    r.Component<CapsuleCollider>("CapsuleCollider", "Collider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
