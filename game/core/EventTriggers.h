// Runs scene lists at an object's lifecycle points: created, each enabling, start, each disabling.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace engine {
class Registry;
}

class EventTriggers : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::EventList OnAwakeEvent;
    engine::EventList OnEnableEvent;
    engine::EventList OnStartEvent;
    engine::EventList OnDisableEvents;

    void Awake() override { OnAwakeEvent.Invoke(); }
    void OnEnable() override { OnEnableEvent.Invoke(); }
    void Start() override { OnStartEvent.Invoke(); }
    void OnDisable() override { OnDisableEvents.Invoke(); }
};
