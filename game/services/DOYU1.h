// Inside the in-house ad tiles: removes its object in a family build, and in the tiles named "1",
// "ScrollView icon" and "ScrollView Poster" shows their third child.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class DOYU1 : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    void Start() override;
};
