/*
 * Casts one suspension ray through the Bullet world and hands the nearest accepted hit to the
 * raycast vehicle, which takes a null return as no ground under the wheel.
 */
#include "engine/physics/detail/WheelRaycaster.h"

#include "engine/physics/detail/RayCollector.h"

namespace engine::physics::detail {

WheelRaycaster::WheelRaycaster(WorldState& state, BodyId chassis) : state_(state), chassis_(chassis) {}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const Body* chassis = state_.bodies.Find(chassis_);
    const btScalar length = (to - from).length();
    // A zero length must stop here, as the ray's direction is found by dividing by it below.
    if (!chassis || length <= 0) return nullptr;
    const QueryFilter ground{state_.filter.CollidingLayers(chassis->Settings().layer), QueryTriggers::Ignore,
                             int(chassis_.index)};
    state_.entering.Enter();
    RayCollector ray({from, (to - from) / length, length}, ground, RayCollector::Mode::Nearest);
    state_.dynamics.rayTest(from, to, ray);
    if (!ray.Nearest()) return nullptr;
    result.m_hitPointInWorld = ray.Nearest()->point;
    result.m_hitNormalInWorld = ray.Nearest()->normal.normalized();
    result.m_distFraction = ray.Nearest()->fraction;
    return const_cast<btCollisionObject*>(ray.Nearest()->object);
}

}  // namespace engine::physics::detail
