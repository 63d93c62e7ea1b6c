/*
 * Turns trigger contacts into event calls for objects with listed tags. Enter and exit each have a
 * fixed event list and one replaceable conditional slot, which the Add and Remove operations set
 * and clear during play. With TriggerTags empty, nothing runs.
 */
#include "game/core/TriggerEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/core/ButtonEventsAssign.h"
#include "game/core/ConditionalTriggerEvents.h"

namespace Lume {

void TriggerEvents::Register(engine::Registry& r) {
    r.Component<TriggerEvents>("Lume.TriggerEvents")
        .Field("TriggerTags", &TriggerEvents::TriggerTags)
        .Field("OnTriggerEnterEvent", &TriggerEvents::OnTriggerEnterEvent)
        .Field("OnTriggerExitEvent", &TriggerEvents::OnTriggerExitEvent)
        .Field("OnEnterConditionalEvents", &TriggerEvents::OnEnterConditionalEvents)
        .Field("OnExitConditionalEvents", &TriggerEvents::OnExitConditionalEvents)
        .Op("AddOnEnterConditionalEvent", &TriggerEvents::AddOnEnterConditionalEvent)
        .Op("AddOnExitConditionalEvent", &TriggerEvents::AddOnExitConditionalEvent)
        .Op("RemoveOnEnterConditionalEvent", &TriggerEvents::RemoveOnEnterConditionalEvent)
        .Op("RemoveOnExitConditionalEvent", &TriggerEvents::RemoveOnExitConditionalEvent);
}

// There is one slot, so adding replaces what was there; removing clears it whoever set it.
void TriggerEvents::AddOnEnterConditionalEvent(ConditionalTriggerEvents* events) {
    OnEnterConditionalEvents = events;
}
void TriggerEvents::AddOnExitConditionalEvent(ConditionalTriggerEvents* events) {
    OnExitConditionalEvents = events;
}
void TriggerEvents::RemoveOnEnterConditionalEvent() {
    OnEnterConditionalEvents = nullptr;
}
void TriggerEvents::RemoveOnExitConditionalEvent() {
    OnExitConditionalEvents = nullptr;
}

// A null collider matches no tag.
bool TriggerEvents::CheckTags(const engine::Collider* other, const std::string& tag) {
    return other && other->gameObject()->CompareTag(tag);
}

void TriggerEvents::OnTriggerEnter(engine::Collider* other) {
    // The loop does not stop at a match, so the events run once per matching entry: a tag listed
    // twice runs them twice.
    for (const std::string& tag : TriggerTags) {
        if (!CheckTags(other, tag)) continue;
        OnTriggerEnterEvent.Invoke();
        // The slot is read after the list has run, so a call in that list which sets or clears it
        // already counts for this contact.
        if (ConditionalTriggerEvents* events = OnEnterConditionalEvents.Get()) events->OnEvent();
    }
}

void TriggerEvents::OnTriggerExit(engine::Collider* other) {
    for (const std::string& tag : TriggerTags) {
        if (!CheckTags(other, tag)) continue;
        OnTriggerExitEvent.Invoke();
        if (ConditionalTriggerEvents* events = OnExitConditionalEvents.Get()) events->OnEvent();
        // Leaving also hides the button of a ButtonEventsAssign on this same object, after the
        // exit events have run. Entering has no matching step here that shows it.
        if (auto* assign = gameObject()->GetComponent<ButtonEventsAssign>(); assign && assign->Button)
            assign->Button->gameObject()->SetActive(false);
    }
}

}  // namespace Lume
