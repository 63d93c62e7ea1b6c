#include "engine/physics/detail/QuerySupport.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/ObjectTags.h"

namespace engine::physics::detail {

bool QueryFilter::Accepts(const btBroadphaseProxy& proxy) const {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    const ObjectRole role = RoleOf(object);
    if (role == ObjectRole::Empty || (role == ObjectRole::Trigger && triggers == QueryTriggers::Ignore))
        return false;
    return (layerMask >> LayerOf(object) & 1u) != 0;
}

std::optional<Segment> MakeSegment(Vector3 origin, Vector3 direction, float maxDistance) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || maxDistance <= 0)
        return std::nullopt;
    const Vector3 unit = direction.Normalized();
    if (unit == Vector3::Zero()) return std::nullopt;
    return Segment{ToBullet(origin), ToBullet(unit), std::min(maxDistance, kMaxQueryDistance)};
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    // Compound children come with part -1 and the child in the triangle index.
    return info && info->m_shapePart < 0 ? info->m_triangleIndex : -1;
}

ShapeRef RefOf(const BodyTable& bodies, const btCollisionObject& object, int child) {
    return bodies.AtSlot(SlotOf(object))->RefFor(object, child);
}

RayHit ToRayHit(const BodyTable& bodies, const RawHit& hit, const Segment& segment) {
    return {FromBullet(hit.point), FromBullet(hit.normal.normalized()), hit.fraction * segment.length,
            RefOf(bodies, *hit.object, hit.child)};
}

}  // namespace engine::physics::detail
