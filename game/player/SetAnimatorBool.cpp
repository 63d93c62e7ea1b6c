/*
 * Drives one bool parameter of the controller from a state's entry and, if asked, from its exit.
 * The asset holds only settings and no record of the running state.
 */
#include "game/player/SetAnimatorBool.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Reflect.h"

namespace Lume {

void SetAnimatorBool::OnStateEnter(engine::AnimationController& controller,
                                   const engine::AnimationStateInfo&) {
    controller.SetBool(Parameter, Value);
}

void SetAnimatorBool::OnStateExit(engine::AnimationController& controller,
                                  const engine::AnimationStateInfo&) {
    // Writes the negated Value, not what the parameter held before entry: with Value true, leaving
    // writes false even if it was already true on entering.
    if (ResetOnExit) controller.SetBool(Parameter, !Value);
}

void SetAnimatorBool::Register(engine::Registry& r) {
    r.Asset<SetAnimatorBool, engine::StateBehaviour>("Lume.SetAnimatorBool")
        .Field("Parameter", &SetAnimatorBool::Parameter)
        .Field("Value", &SetAnimatorBool::Value)
        .Field("ResetOnExit", &SetAnimatorBool::ResetOnExit);
}

}  // namespace Lume
