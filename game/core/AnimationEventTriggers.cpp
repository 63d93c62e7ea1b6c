/*
 * Maps an animation event's name to an event list: EventTrigger searches AnimationCallBacks in
 * order and invokes the first match, while a name without an entry is ignored silently.
 */
#include "game/core/AnimationEventTriggers.h"

#include "engine/core/Reflect.h"

namespace Lume {

void AnimationEventTriggers::Register(engine::Registry& r) {
    r.Record<AnimationEvents>("Lume.AnimationEvents")
        .Field("EventCallBack", &AnimationEvents::EventCallBack)
        .Field("OnEventCallBack", &AnimationEvents::OnEventCallBack);
    r.Component<AnimationEventTriggers>("Lume.AnimationEventTriggers")
        .Field("AnimationCallBacks", &AnimationEventTriggers::AnimationCallBacks)
        .Op("EventTrigger", &AnimationEventTriggers::EventTrigger);
}

void AnimationEventTriggers::EventTrigger(std::string str) {
    // The comparison is exact, so "Grab" does not find an entry named "grab".
    for (const AnimationEvents& entry : AnimationCallBacks)
        if (entry.EventCallBack == str) {
            entry.OnEventCallBack.Invoke();
            return;
        }
}

}  // namespace Lume
