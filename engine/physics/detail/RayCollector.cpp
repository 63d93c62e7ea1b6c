#include "engine/physics/detail/RayCollector.h"

#include <algorithm>

namespace engine::physics::detail {

RayCollector::RayCollector(const Segment& segment, QueryFilter filter, Mode mode)
    : segment_(segment), filter_(filter), mode_(mode) {}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.Accepts(*proxy);
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_collisionObject;
    RawHit hit{&object, ChildIndex(result.m_localShapeInfo), result.m_hitFraction,
               normalInWorldSpace ? result.m_hitNormalLocal
                                  : object.getWorldTransform().getBasis() * result.m_hitNormalLocal,
               segment_.from + segment_.direction * (segment_.length * result.m_hitFraction)};
    if (mode_ == Mode::Nearest) {
        // The library only reports hits nearer than m_closestHitFraction.
        nearest_ = hit;
        m_closestHitFraction = hit.fraction;
        return hit.fraction;
    }
    // A mesh reports every triangle it is hit on; each shape keeps its nearest.
    auto same = std::find_if(each_.begin(), each_.end(),
                             [&](const RawHit& h) { return h.object == hit.object && h.child == hit.child; });
    if (same == each_.end()) {
        each_.push_back(hit);
    } else if (hit.fraction < same->fraction) {
        *same = hit;
    }
    return m_closestHitFraction;
}

}  // namespace engine::physics::detail
