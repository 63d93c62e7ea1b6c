#include "engine/physics/detail/WorldState.h"

namespace engine::physics::detail {

WorldState::WorldState() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&contacts);
    dynamics.setGravity({0, -9.81f, 0});
    // Bounding boxes of what sleeps or stands still stay as they are; a body moved by SetPose has its
    // box updated there.
    dynamics.setForceUpdateAllAabbs(false);
}

}  // namespace engine::physics::detail
