// What the ray, sweep and overlap collectors share: the layer and trigger filter, the raw hit they
// record and its conversion to the public hit.
#pragma once

#include <cstdint>
#include <optional>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/math/Vector3.h"
#include "engine/physics/Query.h"
#include "engine/physics/detail/BodyTable.h"

namespace engine::physics::detail {

struct QueryFilter {
    uint32_t layerMask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
    int skippedSlot = -1;  ///< a body the query passes over (the body whose wheels cast)

    bool Accepts(const btBroadphaseProxy& proxy) const;
};

/// A checked cast: unit direction, length in (0, kMaxQueryDistance].
struct Segment {
    btVector3 from;
    btVector3 direction;
    float length = 0;

    btVector3 To() const { return from + direction * length; }
};
/// Nothing for a non-finite origin or direction, a zero direction or a length that is not positive.
std::optional<Segment> MakeSegment(Vector3 origin, Vector3 direction, float maxDistance);

struct RawHit {
    const btCollisionObject* object = nullptr;
    int child = -1;  // compound child index, -1 when not known
    float fraction = 1;
    btVector3 normal;  // world frame
    btVector3 point;   // world frame
};

/// The compound child index from what the physics library reports with a hit.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info);
// Boxes are hit exactly. The physics library's ray-versus-convex cast stops within a tolerance that
// grows with the shape: on a floor a few hundred metres wide its hits drift by centimetres, and rays that
// start a few centimetres above it miss. So the ray collectors test lone boxes themselves (and pass them
// over to the library) and make the library's hits on compound children that are boxes exact.

struct BoxHit {
    btScalar fraction = 1;  // of the segment from → to
    btVector3 normal;       // world frame
};
/// Whether the object's shape is a box of its own (not a compound child).
bool IsLoneBox(const btCollisionObject& object);
/// Where the segment enters the object's box (its compound child `child` when the shape is a compound):
/// nothing when it misses, starts inside, or the shape is not a box.
std::optional<BoxHit> RayBox(const btCollisionObject& object, int child, const btVector3& from,
                             const btVector3& to);
ShapeRef RefOf(const BodyTable& bodies, const btCollisionObject& object, int child);
RayHit ToRayHit(const BodyTable& bodies, const RawHit& hit, const Segment& segment);

}  // namespace engine::physics::detail
