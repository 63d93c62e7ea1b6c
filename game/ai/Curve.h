// A list of points laid out in the scene (a route sketched by a level designer); it has no behaviour of
// its own.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Registry;
}

class Curve : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Vector3> points;
};
