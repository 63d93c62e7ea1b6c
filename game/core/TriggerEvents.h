// A trigger zone of a level: when a collider carrying one of the tags enters or leaves, it runs its lists
// and the conditional response armed for that step. Leaving also hides the action button assigned on the
// same object. Derived zones extend the two reactions and run this behaviour first.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

class ConditionalTriggerEvents;

namespace engine {
class Collider;
class Registry;
}  // namespace engine

namespace Lume {

class TriggerEvents : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::vector<std::string> TriggerTags{"Player"};
    engine::EventList OnTriggerEnterEvent;
    engine::EventList OnTriggerExitEvent;
    engine::Ref<ConditionalTriggerEvents> OnEnterConditionalEvents;
    engine::Ref<ConditionalTriggerEvents> OnExitConditionalEvents;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void AddOnEnterConditionalEvent(ConditionalTriggerEvents* events);
    void AddOnExitConditionalEvent(ConditionalTriggerEvents* events);
    void RemoveOnEnterConditionalEvent();
    void RemoveOnExitConditionalEvent();

    static bool CheckTags(const engine::Collider* other, const std::string& tag);
};

}  // namespace Lume
