/*
 * Tests numbers for range and finiteness and words the refusal. The single checks are combined
 * into one for a whole body definition, which passes on the first reason found.
 */
#include "engine/physics/detail/Checks.h"

#include <cmath>

#include <fmt/format.h>

namespace engine::physics::detail {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsUsableRotation(Quaternion q) {
    // The squares may overflow even when the components are finite: 1e20 squared is infinite as a
    // float, so such a rotation is refused too. The lower limit corresponds to a length of about
    // 1e-6.
    const float norm2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::isfinite(norm2) && norm2 > 1e-12f;
}

std::string CheckMass(float mass) {
    // Infinity passes the comparison with zero, so finiteness needs its own test.
    if (std::isfinite(mass) && mass > 0) return {};
    return fmt::format("mass must be a positive number of kilograms, got {}", mass);
}

std::string CheckDamping(const char* name, float damping) {
    if (std::isfinite(damping) && damping >= 0) return {};
    return fmt::format("{} must be a number of at least 0 (per second), got {}", name, damping);
}

std::string CheckLayer(int layer) {
    if (layer >= 0 && layer < kLayerCount) return {};
    return fmt::format("layer must be between 0 and {}, got {}", kLayerCount - 1, layer);
}

std::string CheckPose(const Pose& pose) {
    if (!IsFinite(pose.position)) return "position must be finite";
    if (!IsUsableRotation(pose.rotation)) return "rotation must be a finite, non-zero quaternion";
    return {};
}

std::string CheckBodyDef(const BodyDef& def) {
    // All five checks run before the loop looks at any result; their order in the list decides
    // which error is reported when several fail.
    for (const std::string& error :
         {CheckPose({def.position, def.rotation}), CheckMass(def.mass),
          CheckDamping("linear damping", def.linearDamping),
          CheckDamping("angular damping", def.angularDamping), CheckLayer(def.layer)}) {
        if (!error.empty()) return error;
    }
    if (!IsFinite(def.linearVelocity) || !IsFinite(def.angularVelocity)) return "velocities must be finite";
    if (def.centerOfMass && !IsFinite(*def.centerOfMass)) return "centre of mass must be finite";
    return {};
}

}  // namespace engine::physics::detail
