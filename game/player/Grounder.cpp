/*
 * Probes the ground below a transform and eases its height, and optionally its tilt, toward what
 * the rays find. Grounded reads the pose once, collects height and normal sums over the probes,
 * and only then writes to the transform; with no hit it returns false and leaves the transform
 * alone. The steps scale with the frame's delta time, so a second call in the same frame moves the
 * character further.
 */
#include "game/player/Grounder.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "game/player/LumeMethods.h"

namespace Lume {

bool Grounder::Grounded(engine::Transform* transform, float distance, float offset,
                        engine::LayerMask mask) const {
    const engine::Vector3 p = transform->Position();
    const engine::Quaternion rotation = transform->Rotation();
    const float y0 = p.y;
    // The character's own height is one extra sample, hence the size() + 1 divisor. With four
    // probes, own height 1.0, two hits at 0.8 and two misses, the target is (1.0 + 0.8 + 0.8 + 1.0
    // + 1.0) / 5 = 0.92.
    float heightSum = y0;
    engine::Vector3 normalSum;
    bool hit = false;
    for (const engine::Vector3& probe : GroundCheckOffset) {
        const engine::Vector3 origin = engine::Vector3{p.x, p.y + distance, p.z} + rotation * probe;
        const auto ground = engine::Physics::Raycast(origin, engine::Vector3::Down(), distance + offset, mask,
                                                     engine::QueryTriggers::Ignore);
        if (ground) {
            heightSum += ground->point.y;
            normalSum += ground->normal;
            hit = true;
        } else {
            heightSum += y0;
        }
    }
    if (!hit) return false;
    const float dt = engine::Time::DeltaTime();
    const float target = heightSum / static_cast<float>(GroundCheckOffset.size() + 1);
    transform->SetPosition({p.x, LumeMethods::Damp(p.y, target, PositionSpeed, dt), p.z});
    if (HandleRotation) {
        const engine::Vector3 normal = normalSum / static_cast<float>(GroundCheckOffset.size());
        // The world-space turn from the current up to the mean normal goes on the left, on top of
        // the existing rotation.
        const engine::Quaternion tilted =
            engine::Quaternion::FromToRotation(transform->Up(), normal) * rotation;
        transform->SetRotation(engine::Slerp(rotation, tilted, dt * RotationSpeed));
    }
    return true;
}

void Grounder::Register(engine::Registry& r) {
    r.Asset<Grounder>("Lume.Grounder")
        .Field("HandleRotation", &Grounder::HandleRotation)
        .Field("PositionSpeed", &Grounder::PositionSpeed)
        .Field("RotationSpeed", &Grounder::RotationSpeed)
        .Field("GroundCheckOffset", &Grounder::GroundCheckOffset)
        .Field("Debuging", &Grounder::Debuging);
}

}  // namespace Lume
