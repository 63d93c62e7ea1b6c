// Arms the context action button (the HUD's, unless another is named) with a level step's list: one
// click runs it, then disarms and hides the button. Leaving a trigger zone on the same object also hides it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

class ConditionalTriggerEvents;

namespace engine {
class Button;
class Registry;
}  // namespace engine

namespace Lume {

class ButtonEventsAssign : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Button> Button;
    engine::EventList OnButtonClick;
    engine::Ref<ConditionalTriggerEvents> ConditionalEvents;

    /// Shows the button with this component's click as its only listener.
    void AssignEvents();
    /// Shows the button and adds this component's click beside the other listeners.
    void AssignCustomEvent();
    /// Hides the button and removes every listener.
    void CancelEvents();
    /// Hides the button and removes this component's listener only.
    void RemoveCustomEvent();
    /// The click: the lists, then every listener removed and the button hidden.
    void Events();
    void AddConditionalEvent(ConditionalTriggerEvents* events);
    void RemoveConditionalEvent();

    void OnDestroy() override;

  private:
    /// Button, else the HUD's action button (then kept in Button); nullptr after an error.
    engine::Button* Resolve(const char* operation);
    void AddClickListener(engine::Button& button);

    int listener_ = 0;
};

}  // namespace Lume
