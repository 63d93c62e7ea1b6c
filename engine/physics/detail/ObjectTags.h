// Every collision object of a World carries its body's slot, its role and its body's layer in its user
// indices, so that the pair filter and the queries classify objects without touching the body table.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::physics::detail {

enum class ObjectRole : int {
    Solid,    ///< the body's rigid body, holding its solid shapes
    Trigger,  ///< the object holding the body's trigger shapes
    Empty,    ///< a rigid body without solid shapes: simulated, never paired or queried
};

inline void Tag(btCollisionObject& object, int slot, ObjectRole role, int layer) {
    object.setUserIndex(slot);
    object.setUserIndex2(static_cast<int>(role));
    object.setUserIndex3(layer);
}
inline int SlotOf(const btCollisionObject& object) {
    return object.getUserIndex();
}
inline ObjectRole RoleOf(const btCollisionObject& object) {
    return static_cast<ObjectRole>(object.getUserIndex2());
}
inline int LayerOf(const btCollisionObject& object) {
    return object.getUserIndex3();
}

}  // namespace engine::physics::detail
