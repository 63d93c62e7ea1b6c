/*
 * Keeps its own smoothed world position, moves it towards the goal and writes it to the transform
 * once per frame, in the callback that updateType selects. Enabling the component snaps that
 * position to the goal, so it does not glide in from an old place.
 */
#include "game/player/FollowPosition.h"

#include <limits>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"

void FollowPosition::Awake() {
    if (!target) target = transform()->Parent();
    position = transform()->Position();
}

engine::Vector3 FollowPosition::Goal() const {
    // The offset follows this object's own axes, so turning the target alone does not swing it.
    return target->Position() + transform()->TransformVector(localPositionOffset);
}

void FollowPosition::ResetCurrentPosition() {
    if (target) position = Goal();
}

void FollowPosition::Update() {
    if (updateType == UpdateType::Update) Follow();
}

void FollowPosition::LateUpdate() {
    if (updateType == UpdateType::LateUpdate) Follow();
}

void FollowPosition::Follow() {
    if (!target) return;
    const float dt = engine::Time::DeltaTime();
    engine::Vector3 goal = Goal();
    // Aims as far past the goal as the position lags behind it: at 2 with the goal at 5, it aims
    // for 8.
    if (extrapolatePosition) goal = goal + (goal - position);
    // At speed 20 a 0.02 s frame closes 0.4 of the gap. A 0.1 s frame would give 2, and the clamp
    // stops that at the goal.
    if (smoothType == SmoothType::Lerp)
        position = position + (goal - position) * engine::Clamp01(dt * lerpSpeed);
    else
        position = engine::SmoothDamp(position, goal, velocity, smoothDampTime, std::numeric_limits<float>::infinity(), dt);
    transform()->SetPosition(position);
}

void FollowPosition::Register(engine::Registry& r) {
    r.Component<FollowPosition>("FollowPosition")
        .Field("target", &FollowPosition::target)
        .Field("lerpSpeed", &FollowPosition::lerpSpeed)
        .Field("smoothDampTime", &FollowPosition::smoothDampTime)
        .Field("extrapolatePosition", &FollowPosition::extrapolatePosition)
        .Field("updateType", &FollowPosition::updateType)
        .Field("smoothType", &FollowPosition::smoothType)
        .Field("localPositionOffset", &FollowPosition::localPositionOffset)
        .Field("position", &FollowPosition::position, engine::kRuntime)
        .Field("velocity", &FollowPosition::velocity, engine::kRuntime)
        .Op("ResetCurrentPosition", &FollowPosition::ResetCurrentPosition);
}
