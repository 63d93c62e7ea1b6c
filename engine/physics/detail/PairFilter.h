// Decides which pairs of collision objects the broad phase hands to the narrow phase: the layer matrix
// and the pair rules documented on World.
#pragma once

#include <array>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/BodyDef.h"

namespace engine::physics::detail {

class PairFilter : public btOverlapFilterCallback {
  public:
    PairFilter();

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    /// Layers must be in range.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (rows_[a] >> b & 1u) != 0; }
    /// The mask of the layers that collide with this one.
    uint32_t CollidingLayers(int layer) const { return rows_[layer]; }

  private:
    std::array<uint32_t, kLayerCount> rows_;  // bit b of row a: layers a and b collide
};

}  // namespace engine::physics::detail
