// The character motor shared by the player and the non-player characters. Drive mode switches it off
// while the player sits in the car.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

namespace Lume {

class CharacterController : public engine::Behaviour {
public:
    static void Register(engine::Registry& registry);
};

}  // namespace Lume
