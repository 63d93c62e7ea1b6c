// Marks where the guide leads: the destination of the current task (one active at a time).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class PathTarget : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
};
