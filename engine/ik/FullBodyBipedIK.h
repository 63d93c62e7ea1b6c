// Reaches a character's hands and feet for targets (holding props, pushing the cart).
#pragma once

#include "engine/ik/IKComponent.h"

namespace engine {

class Registry;

class FullBodyBipedIK : public IKComponent {
  public:
    static void Register(Registry& registry);
};

}  // namespace engine
