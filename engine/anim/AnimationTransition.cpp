/*
 * Describes transitions to the reflection registry from the inside out: the condition modes, then
 * the condition that uses them, then the transition that holds a list of conditions.
 */
#include "engine/anim/AnimationTransition.h"

#include "engine/core/Reflect.h"

namespace engine {

void AnimationTransition::Register(Registry& r) {
    r.Enum<AnimationConditionMode>("AnimationConditionMode")
        .Value("If", AnimationConditionMode::If)
        .Value("IfNot", AnimationConditionMode::IfNot)
        .Value("Greater", AnimationConditionMode::Greater)
        .Value("Less", AnimationConditionMode::Less)
        .Value("Equals", AnimationConditionMode::Equals)
        .Value("NotEqual", AnimationConditionMode::NotEqual);
    // parameterIndex stays unregistered: the data names its parameter by text, and the index is
    // resolved from that when the asset loads.
    r.Record<AnimationCondition>("AnimationCondition")
        .Field("parameter", &AnimationCondition::parameter)
        .Field("mode", &AnimationCondition::mode)
        .Field("threshold", &AnimationCondition::threshold);
    // target and usable are load results as well, so they are not fields. The destination is
    // registered as a state name, which does not depend on the order of the states.
    r.Record<AnimationTransition>("AnimationTransition")
        .Field("to", &AnimationTransition::to)
        .Field("conditions", &AnimationTransition::conditions)
        .Field("hasExitTime", &AnimationTransition::hasExitTime)
        .Field("exitTime", &AnimationTransition::exitTime)
        .Field("duration", &AnimationTransition::duration)
        .Field("fixedDuration", &AnimationTransition::fixedDuration)
        .Field("offset", &AnimationTransition::offset)
        .Field("canTransitionToSelf", &AnimationTransition::canTransitionToSelf);
}

}  // namespace engine
