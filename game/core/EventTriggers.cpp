/*
 * Registers the four lifecycle lists by name, so each object's scene data can fill them; the
 * overrides in the header invoke them.
 */
#include "game/core/EventTriggers.h"

#include "engine/core/Reflect.h"

void EventTriggers::Register(engine::Registry& r) {
    r.Component<EventTriggers>("EventTriggers")
        .Field("OnAwakeEvent", &EventTriggers::OnAwakeEvent)
        .Field("OnEnableEvent", &EventTriggers::OnEnableEvent)
        .Field("OnStartEvent", &EventTriggers::OnStartEvent)
        .Field("OnDisableEvents", &EventTriggers::OnDisableEvents);
}
