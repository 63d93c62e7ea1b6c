/*
 * Filters candidates by their proxy, then records the other shape of every contact point that is
 * close enough. The list grows by one entry per point and is sorted and thinned out when taken.
 */
#include "engine/physics/detail/OverlapCollector.h"

#include <algorithm>
#include <tuple>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace engine::physics::detail {

OverlapCollector::OverlapCollector(const btCollisionObject& query, const BodyTable& bodies,
                                   QueryFilter filter, float maxDistance)
    : query_(query), bodies_(bodies), filter_(filter), maxDistance_(maxDistance) {}

bool OverlapCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.Accepts(*proxy);
}

btScalar OverlapCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0,
                                           int, int index0, const btCollisionObjectWrapper* wrapper1, int,
                                           int index1) {
    // Only points at or inside the surface arrive; a compound child's index comes with its point.
    if (point.getDistance() > maxDistance_) return 0;
    // The library may pass the query object on either side, so the touched shape and its index are
    // taken from the opposite one.
    const bool queryFirst = wrapper0->getCollisionObject() == &query_;
    const btCollisionObjectWrapper& other = queryFirst ? *wrapper1 : *wrapper0;
    shapes_.push_back(RefOf(bodies_, *other.getCollisionObject(), queryFirst ? index1 : index0));
    return 0;
}

std::vector<ShapeRef> OverlapCollector::Take() {
    auto key = [](const ShapeRef& r) { return std::tie(r.body, r.shape); };
    // Sorting must precede unique, which drops neighbouring repeats alone: a box touching at four
    // points is listed four times until then.
    std::sort(shapes_.begin(), shapes_.end(),
              [&](const ShapeRef& x, const ShapeRef& y) { return key(x) < key(y); });
    shapes_.erase(std::unique(shapes_.begin(), shapes_.end()), shapes_.end());
    // Moving the list out leaves the collector empty.
    return std::move(shapes_);
}

}  // namespace engine::physics::detail
