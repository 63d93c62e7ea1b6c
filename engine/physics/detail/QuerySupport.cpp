/*
 * Shared groundwork for world queries: it filters objects by tag, turns caller input into a
 * bounded segment and translates raw library hits into the engine's results. Box hits can also be
 * computed exactly here, from the box's own frame. Shapes are named through the body table, by the
 * slot each object carries.
 */
#include "engine/physics/detail/QuerySupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/ObjectTags.h"

namespace engine::physics::detail {

bool QueryFilter::Accepts(const btBroadphaseProxy& proxy) const {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    const ObjectRole role = RoleOf(object);
    if (role == ObjectRole::Empty || (role == ObjectRole::Trigger && triggers == QueryTriggers::Ignore) ||
        SlotOf(object) == skippedSlot)
        return false;
    // With a mask of 5 (binary 101), layers 0 and 2 are accepted and layer 1 is not.
    return (layerMask >> LayerOf(object) & 1u) != 0;
}

// Gives nothing for input that cannot form a ray. An infinite distance is allowed and is cut to
// kMaxQueryDistance, which keeps the end point finite.
std::optional<Segment> MakeSegment(Vector3 origin, Vector3 direction, float maxDistance) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || maxDistance <= 0)
        return std::nullopt;
    const Vector3 unit = direction.Normalized();
    if (unit == Vector3::Zero()) return std::nullopt;
    return Segment{ToBullet(origin), ToBullet(unit), std::min(maxDistance, kMaxQueryDistance)};
}

// Part -1 with index 2 means child 2; a mesh hit with part 0 and triangle 57 gives -1, as does
// missing info.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    // Compound children come with part -1 and the child in the triangle index.
    return info && info->m_shapePart < 0 ? info->m_triangleIndex : -1;
}

bool IsLoneBox(const btCollisionObject& object) {
    return object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// The returned fraction runs from 0 at from to 1 at to, and the normal is in world space. There is
// no result for a miss, a shape other than a box or a compound hit without a valid child.
std::optional<BoxHit> RayBox(const btCollisionObject& object, int child, const btVector3& from,
                             const btVector3& to) {
    const btCollisionShape* shape = object.getCollisionShape();
    btTransform frame = object.getWorldTransform();
    if (shape->isCompound()) {
        const auto& compound = *static_cast<const btCompoundShape*>(shape);
        if (child < 0 || child >= compound.getNumChildShapes()) return std::nullopt;
        // A child's transform is relative to the compound, so the object's world transform goes on
        // the left.
        frame = frame * compound.getChildTransform(child);
        shape = compound.getChildShape(child);
    }
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return std::nullopt;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    // Slabs: the segment enters the box where it has crossed the last of the three near faces.
    const btVector3 start = frame.invXform(from), along = frame.invXform(to) - start;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to these faces never crosses them: it misses when it runs outside
        // them, and otherwise this axis sets no limit. This also avoids dividing by zero.
        if (along[i] == 0) {
            if (std::abs(start[i]) > half[i]) return std::nullopt;
            continue;
        }
        // With half size 1, a start at -3 and a movement of 4, in is 0.5 and out is 1: the segment
        // enters halfway along, through the negative face.
        btScalar in = (-half[i] - start[i]) / along[i], out = (half[i] - start[i]) / along[i];
        btScalar face = -1;  // entering through the face on the negative side
        if (in > out) {
            std::swap(in, out);
            face = 1;
        }
        if (in > enter) {
            enter = in;
            axis = i;
            side = face;
        }
        leave = std::min(leave, out);
        // Also rejects boxes beyond the segment's end, where enter exceeds 1, and boxes behind its
        // start, where leave is below 0.
        if (enter > leave) return std::nullopt;
    }
    if (axis < 0) return std::nullopt;  // starts inside
    btVector3 local(0, 0, 0);
    // The normal is the unit vector of the face entered last, turned into world space by the
    // rotation alone.
    local[axis] = side;
    return BoxHit{enter, frame.getBasis() * local};
}

ShapeRef RefOf(const BodyTable& bodies, const btCollisionObject& object, int child) {
    return bodies.AtSlot(SlotOf(object))->RefFor(object, child);
}

// The hit must have an object and a non-zero normal. The fraction becomes a distance: 0.25 of a 40
// m segment is 10 m.
RayHit ToRayHit(const BodyTable& bodies, const RawHit& hit, const Segment& segment) {
    return {FromBullet(hit.point), FromBullet(hit.normal.normalized()), hit.fraction * segment.length,
            RefOf(bodies, *hit.object, hit.child)};
}

}  // namespace engine::physics::detail
