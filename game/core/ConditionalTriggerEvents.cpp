/*
 * Registers the response so that scene data can fill OnTriggerEvent and scene lists can call
 * OnEvent by name.
 */
#include "game/core/ConditionalTriggerEvents.h"

#include "engine/core/Reflect.h"

void ConditionalTriggerEvents::Register(engine::Registry& r) {
    r.Component<ConditionalTriggerEvents>("ConditionalTriggerEvents")
        .Field("OnTriggerEvent", &ConditionalTriggerEvents::OnTriggerEvent)
        .Op("OnEvent", &ConditionalTriggerEvents::OnEvent);
}
