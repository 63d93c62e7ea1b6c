// Sits on an intro cut-scene object that does not take over the game: shows its cameras and runs its
// lists while the object is active.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Registry;
}  // namespace engine

class IntroEvents : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::GameObject> Cameras;
    engine::EventList OnTimelineStart;
    engine::EventList OnTimelineEnd;

    void OnEnable() override;
    void OnDisable() override;
};
