// A zone that carries what enters it: a collider with one of the tags becomes a child of the zone (a
// platform or vehicle taking the player along) until it leaves again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace engine {
class Collider;
class Registry;
}  // namespace engine

class MakeChildEvent : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::vector<std::string> TriggerTags{"Player"};
    engine::EventList OnTriggerEnterEvent;
    engine::EventList OnTriggerExitEvent;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
