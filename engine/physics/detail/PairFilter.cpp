/*
 * Answers whether two objects may collide from their tags, the layer matrix and their static or
 * kinematic state.
 */
#include "engine/physics/detail/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/detail/ObjectTags.h"

namespace engine::physics::detail {

PairFilter::PairFilter() {
    // At the start all layers collide with one another.
    rows_.fill(0xFFFFFFFFu);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto& a = *static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const ObjectRole roleA = RoleOf(a), roleB = RoleOf(b);
    if (roleA == ObjectRole::Empty || roleB == ObjectRole::Empty || SlotOf(a) == SlotOf(b)) return false;
    if (!LayersCollide(LayerOf(a), LayerOf(b))) return false;
    // Triggers are let through more freely: a kinematic trigger pairs with a static object,
    // whereas two solids need at least one that is neither static nor kinematic.
    if (roleA == ObjectRole::Trigger || roleB == ObjectRole::Trigger) {
        return !(a.isStaticObject() && b.isStaticObject());
    }
    return !(a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject());
}

// Both rows change together, because LayersCollide reads just the row of its first argument.
void PairFilter::SetLayersCollide(int a, int b, bool collide) {
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

}  // namespace engine::physics::detail
