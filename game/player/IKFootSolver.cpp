/*
 * Holds a foot target at a world pose and moves it in discrete steps. Each Update first writes the
 * pose worked out by the previous one, then decides whether a step begins, then advances the arc
 * or rests on the new spot. The old, current and new values are the start, present and end of a
 * step, and lerp tells the phase: below 1 the foot is in the air, from 1 up it is planted.
 */
#include "game/player/IKFootSolver.h"

#include <cmath>
#include <numbers>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"

void IKFootSolver::Start() {
    // With all three equal and lerp at 1, the foot begins planted where the scene put it.
    oldPosition = currentPosition = newPosition = transform()->Position();
    oldNormal = currentNormal = newNormal = transform()->Up();
    lerp = 1;
}

void IKFootSolver::Update() {
    engine::Transform* own = transform();
    // Rewriting the world position each frame undoes any movement inherited from a parent, which
    // is what keeps a planted foot still.
    own->SetPosition(currentPosition);
    own->SetRotation(engine::Quaternion::FromToRotation(own->Up(), currentNormal) * own->Rotation());

    if (const engine::Transform* probe = body.Get()) {
        // The ray covers two metres above to two metres below the body's position.
        const auto hit = engine::Physics::Raycast(probe->Position() + engine::Vector3::Up() * 2,
                                                  engine::Vector3::Down(), 4);
        const bool otherStepping = otherFoot && otherFoot->lerp < 1;
        // The distance is taken from the last chosen spot, and lerp >= 1 keeps a running step from
        // being retargeted.
        if (hit && engine::Distance(newPosition, hit->point) > stepDistance && !otherStepping && lerp >= 1) {
            lerp = 0;
            newPosition = hit->point;
            newNormal = hit->normal;
        }
    }

    if (lerp < 1) {
        const float t = engine::Clamp01(lerp);
        // The sine is 0 at both ends of the step and 1 at t = 0.5, so the lift peaks at stepHeight
        // halfway.
        currentPosition = engine::Lerp(oldPosition, newPosition, t) +
                          engine::Vector3::Up() * (std::sin(t * std::numbers::pi_v<float>) * stepHeight);
        currentNormal = engine::Lerp(oldNormal, newNormal, t);
        lerp += engine::Time::DeltaTime() * speed;
    } else {
        // The last step of the arc stops short of the spot; the foot lands on it.
        oldPosition = currentPosition = newPosition;
        oldNormal = currentNormal = newNormal;
    }
}

void IKFootSolver::Register(engine::Registry& r) {
    r.Component<IKFootSolver>("IKFootSolver")
        .Field("body", &IKFootSolver::body)
        .Field("otherFoot", &IKFootSolver::otherFoot)
        .Field("speed", &IKFootSolver::speed)
        .Field("stepDistance", &IKFootSolver::stepDistance)
        .Field("stepHeight", &IKFootSolver::stepHeight)
        .Field("oldPosition", &IKFootSolver::oldPosition, engine::kRuntime)
        .Field("currentPosition", &IKFootSolver::currentPosition, engine::kRuntime)
        .Field("newPosition", &IKFootSolver::newPosition, engine::kRuntime)
        .Field("oldNormal", &IKFootSolver::oldNormal, engine::kRuntime)
        .Field("currentNormal", &IKFootSolver::currentNormal, engine::kRuntime)
        .Field("newNormal", &IKFootSolver::newNormal, engine::kRuntime)
        .Field("lerp", &IKFootSolver::lerp, engine::kRuntime);
}
