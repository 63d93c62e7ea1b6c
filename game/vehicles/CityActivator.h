// Switches on a part of the world (the town around the supermarket) the first time its own object is
// switched on, and leaves it on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Registry;
}  // namespace engine

class CityActivator : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::GameObject> Environment;

    void OnEnable() override;

  private:
    bool activated_ = false;
};
