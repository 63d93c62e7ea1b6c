// Receives the contact points of one query object against the world and keeps the shapes it touches.
#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/detail/QuerySupport.h"

namespace engine::physics::detail {

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
  public:
    /// Shapes count when a contact point is at most maxDistance (metres, 0 or negative) apart: 0 takes
    /// touching shapes, a negative value only those overlapping by more than its size.
    OverlapCollector(const btCollisionObject& query, const BodyTable& bodies, QueryFilter filter,
                     float maxDistance);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int part0,
                             int index0, const btCollisionObjectWrapper* wrapper1, int part1,
                             int index1) override;

    /// Sorted by body handle, then shape index, without repeats.
    std::vector<ShapeRef> Take();

  private:
    const btCollisionObject& query_;
    const BodyTable& bodies_;
    QueryFilter filter_;
    float maxDistance_;
    std::vector<ShapeRef> shapes_;
};

}  // namespace engine::physics::detail
