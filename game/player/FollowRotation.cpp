/*
 * Keeps its own smoothed world rotation and turns it towards the target once per frame, in the
 * callback that updateType selects. Enabling the component snaps it to the target's rotation, and
 * without a target or a parent it does nothing.
 */
#include "game/player/FollowRotation.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void FollowRotation::Awake() {
    if (!target) target = transform()->Parent();
    rotation = transform()->Rotation();
}

void FollowRotation::ResetCurrentRotation() {
    if (target) rotation = target->Rotation();
}

void FollowRotation::Update() {
    if (updateType == UpdateType::Update) Follow();
}

void FollowRotation::LateUpdate() {
    if (updateType == UpdateType::LateUpdate) Follow();
}

// Running ahead repeats the target's last turn once more; after a jump of 90 degrees or more that
// would overshoot, so the plain target is followed instead.
void FollowRotation::Follow() {
    if (!target) return;
    const engine::Quaternion goalNow = target->Rotation();
    engine::Quaternion goal = goalNow;
    // The lag is measured from the smoothed rotation. About one axis, facing 20 degrees with the
    // target at 30, the goal becomes 40.
    if (extrapolateRotation && engine::Angle(rotation, goalNow) < 90)
        goal = goalNow * (goalNow * engine::Inverse(rotation));
    // At the default speed a 0.02 s frame covers 0.4 of the turn, so 20 towards 40 gives 28.
    rotation = engine::Slerp(rotation, goal, engine::Time::DeltaTime() * smoothSpeed);
    transform()->SetRotation(rotation);
}

void FollowRotation::Register(engine::Registry& r) {
    r.Component<FollowRotation>("FollowRotation")
        .Field("target", &FollowRotation::target)
        .Field("smoothSpeed", &FollowRotation::smoothSpeed)
        .Field("extrapolateRotation", &FollowRotation::extrapolateRotation)
        .Field("updateType", &FollowRotation::updateType)
        .Field("rotation", &FollowRotation::rotation, engine::kRuntime)
        .Op("ResetCurrentRotation", &FollowRotation::ResetCurrentRotation);
}
