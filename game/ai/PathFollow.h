// Marks an object that follows the guide's route (a trail sparkle); it carries no behaviour.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class PathFollow : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
};
