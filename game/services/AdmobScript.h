// A placeholder the ad hosts carry; it does nothing.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class AdmobScript : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
};
