// Conversions between the engine's math types and the physics library's.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Pose.h"

namespace engine::physics::detail {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
/// The rotation is normalised; callers have refused zero rotations.
inline btTransform ToBullet(const Pose& pose) {
    return btTransform(ToBullet(pose.rotation).normalized(), ToBullet(pose.position));
}

}  // namespace engine::physics::detail
