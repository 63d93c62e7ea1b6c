/*
 * Stateless helpers for placing, damping and turning transforms and for finding the nearest one.
 * The smoothed forms share DampFraction, both LookAt overloads get their heading from YawToward,
 * and the GetClosestTranfrom overloads all end in the Closest template. Null transforms are
 * accepted: the setters then do nothing and the searches return nullptr.
 */
#include "game/player/LumeMethods.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Collider.h"

namespace {

float DampFraction(float speed, float dt) {
    return 1 - std::exp(-speed * dt);
}

// Null and destroyed elements are passed over.
template <class T>
engine::Transform* Closest(const std::vector<engine::Ref<T>>& obj, engine::Vector3 from) {
    engine::Transform* best = nullptr;
    // Starting from infinity lets the first live element win, and the strict comparison below
    // keeps the earlier of two equals. If no element is live the result stays nullptr.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<T>& element : obj) {
        if (!element) continue;
        engine::Transform* t = element->transform();
        const float distance = engine::Distance(t->Position(), from);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = t;
        }
    }
    return best;
}

}  // namespace

void LumeMethods::Align(engine::Transform* target, engine::Transform* AlighTo) {
    if (!target || !AlighTo) return;
    target->SetPositionAndRotation(AlighTo->Position(), AlighTo->Rotation());
}

float LumeMethods::Damp(float source, float target, float speed, float dt) {
    return engine::Lerp(source, target, DampFraction(speed, dt));
}

engine::Vector3 LumeMethods::Damp(engine::Vector3 source, engine::Vector3 target, float speed, float dt) {
    return engine::LerpUnclamped(source, target, engine::Clamp01(DampFraction(speed, dt)));
}

// On false yaw is left unwritten, so callers must check the result before using it.
bool LumeMethods::YawToward(engine::Vector3 direction, engine::Quaternion& yaw) {
    if (direction.SqrMagnitude() < engine::kEpsilon) return false;
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
    // Dropping x and z leaves the part of the rotation about the vertical axis; the remaining pair
    // is shorter than unit length when there was pitch, so it is normalized again.
    yaw = engine::Quaternion{0, look.y, 0, look.w}.Normalized();
    return true;
}

void LumeMethods::LookAt(engine::Vector3 target, engine::Transform* t) {
    engine::Quaternion yaw;
    if (t && YawToward(target - t->Position(), yaw)) t->SetRotation(yaw);
}

void LumeMethods::LookAt(engine::Vector3 target, engine::Transform* t, float Smoothness) {
    engine::Quaternion yaw;
    if (!t || !YawToward(target - t->Position(), yaw)) return;
    const float dt = engine::Time::DeltaTime();
    // Slerp starts from the full current rotation, so existing pitch and roll fade out along with
    // the turn.
    t->SetRotation(engine::Slerp(t->Rotation(), yaw, DampFraction(Smoothness, dt)));
}

engine::Transform* LumeMethods::GetClosestTranfrom(const std::vector<engine::Ref<engine::Transform>>& obj,
                                                   engine::Transform* from) {
    return from ? Closest(obj, from->Position()) : nullptr;
}

engine::Transform* LumeMethods::GetClosestTranfrom(const std::vector<engine::Ref<engine::Transform>>& obj,
                                                   engine::Vector3 from) {
    return Closest(obj, from);
}

engine::Transform* LumeMethods::GetClosestTranfrom(const std::vector<engine::Ref<engine::Collider>>& obj,
                                                   engine::Transform* from) {
    return from ? Closest(obj, from->Position()) : nullptr;
}
