/*
 * Turns a character toward the player while an animation state plays. Entering the state caches
 * the AIController found beside the animator; each move callback then reads the player through it
 * and slerps the character's rotation, and a missing controller or player leaves the rotation
 * alone.
 */
#include "game/player/AnimatorRotateToTarget.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/ai/AIController.h"
#include "game/player/LumeMethods.h"

void AnimatorRotateToTarget::Register(engine::Registry& r) {
    r.Asset<AnimatorRotateToTarget, engine::StateBehaviour>("AnimatorRotateToTarget")
        .Field("RotationSpeed", &AnimatorRotateToTarget::RotationSpeed)
        .Field("Curve", &AnimatorRotateToTarget::Curve)
        .Field("controller", &AnimatorRotateToTarget::controller, engine::kRuntime);
}

void AnimatorRotateToTarget::OnStateEnter(engine::AnimationController& animator,
                                          const engine::AnimationStateInfo& /*state*/) {
    controller = animator.GetComponent<Lume::AIController>();
}

void AnimatorRotateToTarget::OnStateMove(engine::AnimationController& animator,
                                         const engine::AnimationStateInfo& state) {
    const Lume::AIController* c = controller.Get();
    const engine::Transform* player = c ? c->Player.Get() : nullptr;
    if (!player) return;
    engine::Transform* npc = animator.transform();
    engine::Quaternion yaw;
    if (!LumeMethods::YawToward(player->Position() - npc->Position(), yaw)) return;
    // The step is a share of the angle still left: speed 5, a 0.02 s frame and a curve value of 1
    // give 0.1, a tenth of it, so the turn slows as it closes. A curve value of 0 holds the
    // character still.
    const float t = engine::Time::DeltaTime() * RotationSpeed * Curve.Evaluate(state.normalizedTime);
    npc->SetRotation(engine::Slerp(npc->Rotation(), yaw, t));
}
