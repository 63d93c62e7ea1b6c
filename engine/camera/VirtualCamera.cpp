/*
 * Moves a camera's transform toward a follow target and turns it toward an aim, one damped step
 * per UpdateCamera call from the CameraSystem. Each step settles the position first, including the
 * obstacle sweep, and then takes the aim from that final place. The transform itself holds the
 * state between steps, so the next lag starts from wherever the last one ended. OnEnable sets
 * snap_, which makes the next step skip the damping.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// The fraction of the gap to close in one step of a first-order lag with time constant `damping`.
float DampFraction(float damping, float deltaTime) {
    // Zero, negative and NaN damping all close the whole gap, and the division below never sees a
    // zero.
    if (!(damping > 0)) return 1;
    // With damping 0.5, a step of 0.5 seconds closes about 0.63 of the gap. The exponential makes
    // two half steps toward a resting goal close as much as one full step.
    return 1 - std::exp(-deltaTime / damping);
}

bool MovedByPhysics(const Transform* target) {
    if (!target) return false;
    // A disabled or kinematic body does not end the walk, since a parent further up may still be
    // simulated.
    for (const Transform* t = target; t; t = t->Parent())
        if (const auto* body = t->GetComponent<RigidBody>(); body && body->IsEnabled() && !body->isKinematic)
            return true;
    return false;
}

}  // namespace

void VirtualCamera::Register(Registry& r) {
    r.Enum<FollowSpace>("FollowSpace")
        .Value("Target", FollowSpace::Target)
        .Value("World", FollowSpace::World);
    r.Component<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("aimOffset", &VirtualCamera::aimOffset)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("followSpace", &VirtualCamera::followSpace)
        .Field("positionDamping", &VirtualCamera::positionDamping)
        .Field("aimDamping", &VirtualCamera::aimDamping)
        .Field("avoidObstacles", &VirtualCamera::avoidObstacles)
        .Field("obstacleRadius", &VirtualCamera::obstacleRadius)
        .Field("obstacleLayers", &VirtualCamera::obstacleLayers)
        .Field("obstacleOriginHeight", &VirtualCamera::obstacleOriginHeight);
}

void VirtualCamera::Awake() {
    const std::string where = gameObject()->Path();
    // Awake just warns: an odd field of view is kept and reaches Pose unchanged.
    if (!(fieldOfView > 0 && fieldOfView < 180))
        Log::Warningf("{}: VirtualCamera.fieldOfView {} is outside 0..180 degrees", where, fieldOfView);
    if (positionDamping < 0 || aimDamping < 0)
        Log::Warningf("{}: VirtualCamera damping below 0 counts as 0", where);
}

void VirtualCamera::OnEnable() {
    // Without this, a camera enabled again would glide in from where it was left.
    snap_ = true;
    CameraSystem& system = CameraSystem::Get();
    // A fresh number on every enable puts this camera ahead of others with the same priority.
    activation_ = system.NextActivation();
    system.AddCamera(this);
}

void VirtualCamera::OnDisable() {
    CameraSystem::Get().RemoveCamera(this);
}

void VirtualCamera::UpdateCamera(float deltaTime) {
    Transform* self = transform();
    Vector3 position = self->Position();
    if (const Transform* target = follow.Get()) {
        const Vector3 offset =
            followSpace == FollowSpace::Target ? target->Rotation() * followOffset : followOffset;
        const Vector3 goal = target->Position() + offset;
        // The current position may be one the sweep pulled in, so with damping the camera eases
        // back out once the way is clear.
        position = snap_ ? goal : LerpUnclamped(position, goal, DampFraction(positionDamping, deltaTime));
        // Sweeping after the damping matters, because the eased position can itself lie behind a
        // wall. The pull inward is not damped.
        if (avoidObstacles) position = Unobstructed(lookAt ? AimPoint() : SweepOrigin(), position);
    }
    Quaternion rotation = self->Rotation();
    Quaternion aim = rotation;
    if (lookAt) {
        const Vector3 direction = AimPoint() - position;
        // A camera exactly on its aim point has no direction to look in and keeps its rotation.
        if (direction.SqrMagnitude() > 0) aim = Quaternion::LookRotation(direction);
    } else if (const Transform* leader = follow.Get(); leader && followSpace == FollowSpace::Target) {
        aim = leader->Rotation();
    }
    rotation = snap_ ? aim : Slerp(rotation, aim, DampFraction(aimDamping, deltaTime));
    self->SetPositionAndRotation(position, rotation);
    snap_ = false;
}

// The ground is what the obstacle layers have under the follow target; with none, the target itself.
Vector3 VirtualCamera::SweepOrigin() const {
    // Needs a follow target; UpdateCamera calls this just inside its follow branch.
    const Vector3 from = follow->Position();
    if (!(obstacleOriginHeight > 0)) return from;
    const auto ground =
        Physics::Raycast(from, {0, -1, 0}, Physics::kInfinity, obstacleLayers, QueryTriggers::Ignore);
    // With a height of 2, a target 5 metres above the ground starts the sweep 2 metres above it,
    // while one at 1.5 metres starts it at the target.
    if (!ground || ground->distance <= obstacleOriginHeight) return from;
    return {from.x, ground->point.y + obstacleOriginHeight, from.z};
}

// Triggers are not in the way; the swept sphere passes over whatever it starts inside (the follow target's
// own body).
Vector3 VirtualCamera::Unobstructed(Vector3 from, Vector3 position) const {
    const Vector3 way = position - from;
    const float length = way.Magnitude();
    const float radius = std::max(0.01f, obstacleRadius);
    // Too short a way has no usable direction, and the division by length below would break down.
    if (length <= 1e-4f) return position;
    const auto hit =
        Physics::SphereCast(from, radius, way / length, length, obstacleLayers, QueryTriggers::Ignore);
    // The hit distance becomes a share of the way: a hit at 3 metres of 4 puts the camera at 0.75
    // of it.
    return hit ? from + way * (hit->distance / length) : position;
}

// Dereferences lookAt unchecked, so callers test it first.
Vector3 VirtualCamera::AimPoint() const {
    const Transform* target = lookAt.Get();
    return target->Position() + target->Rotation() * aimOffset;
}

CameraPose VirtualCamera::Pose() const {
    const Transform* t = transform();
    return {t->Position(), t->Rotation(), fieldOfView};
}

// One simulated target is enough to move a Smart camera into the physics step.
bool VirtualCamera::FollowsPhysics() const {
    return MovedByPhysics(follow.Get()) || MovedByPhysics(lookAt.Get());
}

}  // namespace engine
