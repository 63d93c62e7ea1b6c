/*
 * Describes a state to the reflection registry, together with the event, blended motion and root
 * motion source types it is built from. Transitions and behaviours appear here only as fields,
 * since their own types have their own Register functions.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Reflect.h"

namespace engine {

void AnimationState::Register(Registry& r) {
    r.Record<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("call", &AnimationEvent::call)
        .Field("intArg", &AnimationEvent::intArg)
        .Field("floatArg", &AnimationEvent::floatArg)
        .Field("stringArg", &AnimationEvent::stringArg)
        .Field("objectArg", &AnimationEvent::objectArg);
    // clipIndex has no line here because it is derived: it is resolved from the clip when the
    // asset loads.
    r.Record<BlendMotion>("BlendMotion")
        .Field("threshold", &BlendMotion::threshold)
        .Field("position", &BlendMotion::position)
        .Field("velocity", &BlendMotion::velocity)
        .Field("turnRate", &BlendMotion::turnRate)
        .Field("clip", &BlendMotion::clip);
    r.Enum<RootMotionSource>("RootMotionSource")
        .Value("Velocity", RootMotionSource::Velocity)
        .Value("Clip", RootMotionSource::Clip);
    // The four index members are left out for the same reason, being resolved at load from the
    // clip and the parameter names. A new member meant to be set in the asset needs its own line
    // here.
    r.Record<AnimationState>("AnimationState")
        .Field("name", &AnimationState::name)
        .Field("length", &AnimationState::length)
        .Field("loop", &AnimationState::loop)
        .Field("speed", &AnimationState::speed)
        .Field("speedParameter", &AnimationState::speedParameter)
        .Field("velocity", &AnimationState::velocity)
        .Field("turnRate", &AnimationState::turnRate)
        .Field("clip", &AnimationState::clip)
        .Field("rootMotion", &AnimationState::rootMotion)
        .Field("blendParameter", &AnimationState::blendParameter)
        .Field("blendParameterY", &AnimationState::blendParameterY)
        .Field("motions", &AnimationState::motions)
        .Field("events", &AnimationState::events)
        .Field("behaviours", &AnimationState::behaviours)
        .Field("transitions", &AnimationState::transitions);
}

}  // namespace engine
