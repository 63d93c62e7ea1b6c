/*
 * Starts the body and facial reaction animations and records in the controller that a reaction is
 * under way.
 */
#include "game/ai/ReactionAction.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Reflect.h"
#include "game/ai/AIController.h"

namespace Lume {

void ReactionAction::Register(engine::Registry& r) {
    r.Asset<ReactionAction, AIAction>("Lume.ReactionAction")
        .Field("SingleReactionState", &ReactionAction::SingleReactionState)
        .Field("ReactionAnimationName", &ReactionAction::ReactionAnimationName)
        .Field("ReactionFacialAnimationName", &ReactionAction::ReactionFacialAnimationName);
}

void ReactionAction::Act(AIController& c) {
    // Either flag blocks a new start; nothing in this class clears them.
    if (c.Reacting || c.SingleReaction) return;
    if (engine::AnimationController* animator = c.m_Animator.Get()) {
        if (!ReactionAnimationName.empty()) animator->CrossFadeInFixedTime(ReactionAnimationName, 0.1f);
        if (!ReactionFacialAnimationName.empty()) animator->CrossFadeInFixedTime(ReactionFacialAnimationName, 0.1f);
    }
    c.Reacting = true;
    // When SingleReactionState is false only Reacting holds the next reaction back, so it can
    // repeat once that is cleared.
    c.SingleReaction = SingleReactionState;
}

}  // namespace Lume
