// A half-line in the world: where a screen point's view ray starts and which way it goes.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  ///< unit length
};

}  // namespace engine
