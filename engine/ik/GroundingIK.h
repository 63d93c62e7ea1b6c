// Plants a walking character's feet on uneven ground; the character motor eases it off in the air.
#pragma once

#include "engine/ik/IKComponent.h"

namespace engine {

class Registry;

class GroundingIK : public IKComponent {
  public:
    static void Register(Registry& registry);
};

}  // namespace engine
