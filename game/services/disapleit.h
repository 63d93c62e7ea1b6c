// Once per launch where the build has no banner strip: sends the banner behind the screen for a second,
// then brings it back and closes the screen that holds this component (three levels up).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class disapleit : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    void Start() override;
    void disable();
};
