// Receives the hits of one ray test: the nearest, or the nearest of each shape. Lone boxes are tested
// here, exactly, instead of by the library (see QuerySupport.h).
#pragma once

#include <optional>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/detail/QuerySupport.h"

namespace engine::physics::detail {

class RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    enum class Mode { Nearest, EachShape };
    RayCollector(const Segment& segment, QueryFilter filter, Mode mode);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    /// Nearest mode.
    const std::optional<RawHit>& Nearest() const { return nearest_; }
    /// Each-shape mode: one per shape, in no particular order.
    const std::vector<RawHit>& EachShape() const { return each_; }

  private:
    void Record(const RawHit& hit);

    Segment segment_;
    QueryFilter filter_;
    Mode mode_;
    std::optional<RawHit> nearest_;
    std::vector<RawHit> each_;
};

}  // namespace engine::physics::detail
