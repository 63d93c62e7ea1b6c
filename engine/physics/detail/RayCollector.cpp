#include "engine/physics/detail/RayCollector.h"

#include <algorithm>

namespace engine::physics::detail {

RayCollector::RayCollector(const Segment& segment, QueryFilter filter, Mode mode)
    : segment_(segment), filter_(filter), mode_(mode) {}

// The library asks here before it tests an object, and offers no other hook: a lone box is tested and
// recorded at once and passed over. The collector belongs to one query, so recording is safe.
bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
    if (!filter_.Accepts(*proxy)) return false;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!IsLoneBox(object)) return true;
    if (const std::optional<BoxHit> box = RayBox(object, -1, segment_.from, segment_.To())) {
        const_cast<RayCollector*>(this)->Record(
            {&object, -1, box->fraction, box->normal,
             segment_.from + segment_.direction * (segment_.length * box->fraction)});
    }
    return false;
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_collisionObject;
    RawHit hit{&object, ChildIndex(result.m_localShapeInfo), result.m_hitFraction,
               normalInWorldSpace ? result.m_hitNormalLocal
                                  : object.getWorldTransform().getBasis() * result.m_hitNormalLocal};
    if (const std::optional<BoxHit> box = RayBox(object, hit.child, segment_.from, segment_.To())) {
        hit.fraction = box->fraction;
        hit.normal = box->normal;
    }
    hit.point = segment_.from + segment_.direction * (segment_.length * hit.fraction);
    Record(hit);
    return m_closestHitFraction;
}

void RayCollector::Record(const RawHit& hit) {
    if (mode_ == Mode::Nearest) {
        if (!nearest_ || hit.fraction < nearest_->fraction) nearest_ = hit;
        // The library reports only hits nearer than this.
        m_closestHitFraction = nearest_->fraction;
        return;
    }
    // A mesh reports every triangle it is hit on; each shape keeps its nearest.
    auto same = std::find_if(each_.begin(), each_.end(),
                             [&](const RawHit& h) { return h.object == hit.object && h.child == hit.child; });
    if (same == each_.end()) {
        each_.push_back(hit);
    } else if (hit.fraction < same->fraction) {
        *same = hit;
    }
}

}  // namespace engine::physics::detail
