// Runs a scene list a fixed time of game time after each enabling of its object; disabling cancels it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace engine {
class Registry;
}

class EventTriggersDelay : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float EnableDelay = 0;  ///< seconds, game time
    engine::EventList OnEnableEvent;

    void OnEnable() override;

  private:
    engine::Routine DelayedEnable();
};
