// Shakes the camera briefly: a checkpoint passed, a hit taken. Each impulse makes the main camera's view
// oscillate along the impulse's direction and die out over the source's duration; the shake's phase comes
// from the world's random source, so seeded runs repeat it exactly.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

class ImpulseSource : public Behaviour {
  public:
    static void Register(Registry& registry);

    Vector3 defaultVelocity{0, -1, 0};  ///< direction and strength of an impulse without arguments
    float amplitude = 0.1f;             ///< metres of peak displacement per unit of velocity
    float frequency = 12;               ///< Hz
    float duration = 0.5f;              ///< seconds until the shake has died out

    void GenerateImpulse();
    /// defaultVelocity scaled by force.
    void GenerateImpulseWithForce(float force);
    void GenerateImpulseWithVelocity(Vector3 velocity);
};

}  // namespace engine
