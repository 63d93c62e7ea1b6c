/*
 * Runs one frame of a state. The actions write to the controller first, so the conditions asked
 * afterwards already see the target or speed those actions have set. Whatever changes is written
 * to the controller passed in, which lets many characters share one state.
 */
#include "game/ai/AIState.h"

#include "engine/core/Reflect.h"
#include "game/ai/AIAction.h"
#include "game/ai/AICondition.h"
#include "game/ai/AIController.h"

namespace Lume {

void AIState::Register(engine::Registry& r) {
    r.Asset<AIState>("Lume.AIState").Field("Actions", &AIState::Actions).Field("Transitions", &AIState::Transitions);
}

void AIState::UpdateState(AIController& controller) {
    DoAction(controller);
    CheckTransition(controller);
}

void AIState::DoAction(AIController& controller) {
    for (const engine::Ref<AIAction>& action : Actions)
        if (AIAction* a = action.Get()) a->Act(controller);
}

// A transition without a condition chooses its false state.
void AIState::CheckTransition(AIController& controller) {
    for (const AITransition& t : Transitions) {
        const bool holds = t.Condition && t.Condition->Condition(controller);
        // A state reference left unset is passed on as null; TransitionToState is called once for
        // each transition either way.
        controller.TransitionToState(holds ? t.TrueState.Get() : t.FalseState.Get());
    }
}

void AIState::DrawGizmos(AIController& controller) {
    for (const engine::Ref<AIAction>& action : Actions)
        if (AIAction* a = action.Get()) a->DrawGizmos(controller);
    for (const AITransition& t : Transitions)
        if (AICondition* c = t.Condition.Get()) c->DrawGizmos(controller);
}

}  // namespace Lume
