// Drives a character's animation state machine from a controller asset. The character's other parts
// (motor, input, action performer) are found beside it on the same object.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class AnimationController : public Behaviour {
public:
    static void Register(Registry& registry);
};

}  // namespace engine
