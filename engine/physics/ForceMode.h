#pragma once

namespace engine::physics {

/// How World::AddForce and World::AddTorque read their vector.
enum class ForceMode {
    Force,           ///< N (N·m), spread over the next step, scaled by the inverse mass (inertia)
    Acceleration,    ///< m/s² (rad/s²) over the next step, whatever the mass
    Impulse,         ///< N·s (N·m·s), at once, scaled by the inverse mass (inertia)
    VelocityChange,  ///< m/s (rad/s), at once, whatever the mass
};

}  // namespace engine::physics
