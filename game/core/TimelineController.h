// A cut-scene in the gameplay scene, played on request (getting into the car, intros).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

namespace Lume {

class TimelineController : public engine::Behaviour {
public:
    static void Register(engine::Registry& registry);

    void Play() {}
};

}  // namespace Lume
