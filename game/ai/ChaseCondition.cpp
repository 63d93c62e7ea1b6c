/*
 * Decides whether a chase goes on by the straight-line distance to the player alone, without a
 * sight test. Answering no also starts the target-lost animation, so asking has a visible side
 * effect.
 */
#include "game/ai/ChaseCondition.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/ai/AIController.h"
#include "game/ai/Gizmos.h"

namespace Lume {

void ChaseCondition::Register(engine::Registry& r) {
    r.Asset<ChaseCondition, AICondition>("Lume.ChaseCondition")
        .Field("TargetLostAnimationState", &ChaseCondition::TargetLostAnimationState)
        .Field("ChaseRadius", &ChaseCondition::ChaseRadius)
        .Field("GizmozColor", &ChaseCondition::GizmozColor);
}

bool ChaseCondition::Condition(AIController& c) {
    const engine::Transform* player = c.Player.Get();
    // The comparison is strict: a player at exactly ChaseRadius is lost, as is one not yet found.
    if (player && engine::Distance(c.transform()->Position(), player->Position()) < ChaseRadius) return true;
    engine::AnimationController* animator = c.m_Animator.Get();
    // Once that animation is the current state, further negative answers leave it running.
    if (animator && !animator->CurrentState().IsName(TargetLostAnimationState))
        animator->CrossFade(TargetLostAnimationState, 0.1f);
    return false;
}

void ChaseCondition::DrawGizmos(AIController& c) {
    Gizmos::Circle(c.transform()->Position(), ChaseRadius, GizmozColor);
}

}  // namespace Lume
