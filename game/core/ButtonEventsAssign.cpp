/*
 * Lends a button, which other components may share, to an event list. Resolve finds the button,
 * AddClickListener ties its click to Events and keeps the listener's id in listener_, and Events
 * runs the responses before disarming the button. AssignEvents and CancelEvents clear the other
 * listeners too, whereas AssignCustomEvent and RemoveCustomEvent leave them in place.
 */
#include "game/core/ButtonEventsAssign.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "game/core/ConditionalTriggerEvents.h"
#include "game/core/UIManager.h"

namespace Lume {

void ButtonEventsAssign::Register(engine::Registry& r) {
    r.Component<ButtonEventsAssign>("Lume.ButtonEventsAssign")
        .Field("Button", &ButtonEventsAssign::Button)
        .Field("OnButtonClick", &ButtonEventsAssign::OnButtonClick)
        .Field("ConditionalEvents", &ButtonEventsAssign::ConditionalEvents)
        .Op("AssignEvents", &ButtonEventsAssign::AssignEvents)
        .Op("AssignCustomEvent", &ButtonEventsAssign::AssignCustomEvent)
        .Op("CancelEvents", &ButtonEventsAssign::CancelEvents)
        .Op("RemoveCustomEvent", &ButtonEventsAssign::RemoveCustomEvent)
        .Op("Events", &ButtonEventsAssign::Events)
        .Op("AddConditionalEvent", &ButtonEventsAssign::AddConditionalEvent)
        .Op("RemoveConditionalEvent", &ButtonEventsAssign::RemoveConditionalEvent);
}

engine::Button* ButtonEventsAssign::Resolve(const char* operation) {
    // The HUD is asked only while Button is empty; the result is kept there, so later calls use it
    // directly.
    if (!Button)
        if (UIManager* ui = UIManager::Instance()) Button = ui->ActionButton;
    if (!Button)
        engine::Log::Errorf("ButtonEventsAssign on {}: {} has no button", gameObject()->Path(), operation);
    return Button.Get();
}

// The listener holds a reference, so a click after this component is gone does nothing.
void ButtonEventsAssign::AddClickListener(engine::Button& button) {
    const engine::Ref<ButtonEventsAssign> self(this);
    listener_ = button.onClick.AddListener([self] {
        if (ButtonEventsAssign* assign = self.Get()) assign->Events();
    });
}

void ButtonEventsAssign::AssignEvents() {
    engine::Button* button = Resolve("AssignEvents");
    if (!button) return;
    button->gameObject()->SetActive(true);
    // Clearing has to come before adding, or it would remove this component's own new listener.
    button->onClick.RemoveAllListeners();
    AddClickListener(*button);
}

void ButtonEventsAssign::AssignCustomEvent() {
    engine::Button* button = Resolve("AssignCustomEvent");
    if (!button) return;
    button->gameObject()->SetActive(true);
    AddClickListener(*button);
}

void ButtonEventsAssign::CancelEvents() {
    engine::Button* button = Resolve("CancelEvents");
    if (!button) return;
    button->gameObject()->SetActive(false);
    button->onClick.RemoveAllListeners();
}

void ButtonEventsAssign::RemoveCustomEvent() {
    // Reads Button directly instead of through Resolve, so a component that never had a button
    // returns without an error and does not fetch the HUD's.
    engine::Button* button = Button.Get();
    if (!button) return;
    button->gameObject()->SetActive(false);
    button->onClick.RemoveListener(listener_);
}

void ButtonEventsAssign::Events() {
    OnButtonClick.Invoke();
    // ConditionalEvents is read after OnButtonClick has run, so that list can still add or remove
    // the conditional response for this same click.
    if (ConditionalTriggerEvents* events = ConditionalEvents.Get()) events->OnEvent();
    if (engine::Button* button = Button.Get()) {
        button->onClick.RemoveAllListeners();
        button->gameObject()->SetActive(false);
    }
}

void ButtonEventsAssign::AddConditionalEvent(ConditionalTriggerEvents* events) {
    ConditionalEvents = events;
}

void ButtonEventsAssign::RemoveConditionalEvent() {
    ConditionalEvents = nullptr;
}

void ButtonEventsAssign::OnDestroy() {
    // Only this component's listener is withdrawn, since the button may outlive it and carry the
    // listeners of others.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveListener(listener_);
}

}  // namespace Lume
