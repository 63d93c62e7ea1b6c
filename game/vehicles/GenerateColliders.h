// A one-shot set-up tool for a model of many pieces (a shelf of groceries, a party table): gives every
// drawn piece that has no collider a mesh collider of its own surface, or takes every collider away, and
// then removes itself.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class GenerateColliders : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    void GanerateColliders();
    void RemoveColliders();
};
