// A placeholder the scenes carry; it does nothing.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class firebaseAnalytics : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
};
