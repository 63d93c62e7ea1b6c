// A response that scene lists arm on a trigger zone or the action button for one step of a level and
// disarm afterwards.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace engine {
class Registry;
}

class ConditionalTriggerEvents : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::EventList OnTriggerEvent;

    void OnEvent() { OnTriggerEvent.Invoke(); }
};
