/*
 * Filters the hits Bullet reports during a convex sweep and keeps one in hit_, with its normal
 * turned into world space. Shapes in overlappedAtStart_ change neither hit_ nor the sweep's limit,
 * so whatever lies behind them can still be found.
 */
#include "engine/physics/detail/SweepCollector.h"

#include <algorithm>

namespace engine::physics::detail {

SweepCollector::SweepCollector(const BodyTable& bodies, QueryFilter filter,
                               std::vector<ShapeRef> overlappedAtStart)
    : bodies_(bodies), filter_(filter), overlappedAtStart_(std::move(overlappedAtStart)) {}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.Accepts(*proxy);
}

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                         bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_hitCollisionObject;
    const int child = ChildIndex(result.m_localShapeInfo);
    const ShapeRef shape = RefOf(bodies_, object, child);
    if (std::find(overlappedAtStart_.begin(), overlappedAtStart_.end(), shape) != overlappedAtStart_.end()) {
        return m_closestHitFraction;
    }
    // The library reports the hit point in world space despite the member's name.
    hit_ = RawHit{&object, child, result.m_hitFraction,
                  normalInWorldSpace ? result.m_hitNormalLocal
                                     : object.getWorldTransform().getBasis() * result.m_hitNormalLocal,
                  result.m_hitPointLocal};
    // No fractions are compared here: Bullet reports only hits within this limit, so lowering it
    // each time leaves the nearest in hit_.
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
}

}  // namespace engine::physics::detail
