// The gameplay code's toolbox: snapping one transform onto another, frame-rate-independent damping,
// turning about the vertical axis, picking the nearest of a set of transforms, and a typed choice
// between two values.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Transform;
struct Quaternion;
}  // namespace engine

class LumeMethods {
  public:
    LumeMethods() = delete;

    /// Sets target's world position and rotation to those of AlighTo, together.
    static void Align(engine::Transform* target, engine::Transform* AlighTo);

    /// source + (target - source) * t with t = 1 - exp(-speed * dt), t clamped to [0, 1].
    static float Damp(float source, float target, float speed, float dt);
    static engine::Vector3 Damp(engine::Vector3 source, engine::Vector3 target, float speed, float dt);

    /// The look rotation toward `direction` reduced to its turn about the vertical axis; false when there
    /// is no direction to face.
    static bool YawToward(engine::Vector3 direction, engine::Quaternion& yaw);
    /// Turns t about the vertical axis to face target's horizontal direction (pitch and roll dropped).
    static void LookAt(engine::Vector3 target, engine::Transform* t);
    /// The same heading, approached by 1 - exp(-dt * Smoothness) of the way per call (dt: this frame's).
    static void LookAt(engine::Vector3 target, engine::Transform* t, float Smoothness);

    /// The nearest element's transform (the earlier one of equal distances); nullptr for an empty list.
    static engine::Transform* GetClosestTranfrom(const std::vector<engine::Ref<engine::Transform>>& obj,
                                                 engine::Transform* from);
    static engine::Transform* GetClosestTranfrom(const std::vector<engine::Ref<engine::Transform>>& obj,
                                                 engine::Vector3 from);
    static engine::Transform* GetClosestTranfrom(const std::vector<engine::Ref<engine::Collider>>& obj,
                                                 engine::Transform* from);

    template <class T>
    static T BoolCondition(bool Condition, T p, T n) {
        return Condition ? p : n;
    }
};
