/*
 * Turns each enabling into a routine that waits and then invokes the list.
 */
#include "game/core/EventTriggersDelay.h"

#include "engine/core/Reflect.h"

void EventTriggersDelay::Register(engine::Registry& r) {
    r.Component<EventTriggersDelay>("EventTriggersDelay")
        .Field("EnableDelay", &EventTriggersDelay::EnableDelay)
        .Field("OnEnableEvent", &EventTriggersDelay::OnEnableEvent);
}

void EventTriggersDelay::OnEnable() {
    StartRoutine(DelayedEnable());
}

engine::Routine EventTriggersDelay::DelayedEnable() {
    // EnableDelay is read once here, so changing it during the wait affects only later enablings.
    co_await engine::WaitSeconds(EnableDelay);
    OnEnableEvent.Invoke();
}
