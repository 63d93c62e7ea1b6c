#include "engine/physics/detail/WorldState.h"

namespace engine::physics::detail {

WorldState::WorldState() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&contacts);
    dynamics.setGravity({0, -9.81f, 0});
}

}  // namespace engine::physics::detail
