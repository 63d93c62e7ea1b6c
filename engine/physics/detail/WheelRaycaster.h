// The suspension rays of a body's wheels: they hit the solid shapes of other bodies whose layers collide
// with the body's, and never the body itself or a trigger.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "engine/physics/BodyId.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::physics::detail {

class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(WorldState& state, BodyId chassis);

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    WorldState& state_;
    BodyId chassis_;
};

}  // namespace engine::physics::detail
