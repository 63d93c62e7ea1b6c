// Receives the hits of one convex sweep and keeps the nearest, passing over the shapes the swept shape
// overlapped at its start (the physics library reports those inconsistently: not at all, or at fraction 0).
#pragma once

#include <optional>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/detail/QuerySupport.h"

namespace engine::physics::detail {

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
  public:
    SweepCollector(const BodyTable& bodies, QueryFilter filter, std::vector<ShapeRef> overlappedAtStart);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    const std::optional<RawHit>& Hit() const { return hit_; }

  private:
    const BodyTable& bodies_;
    QueryFilter filter_;
    std::vector<ShapeRef> overlappedAtStart_;
    std::optional<RawHit> hit_;
};

}  // namespace engine::physics::detail
