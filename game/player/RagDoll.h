// Lets a character fall limp a random one to four seconds after it starts: its animation controller is
// switched off, leaving the body to physics.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class RagDoll : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float time = 0;     ///< seconds until the release
    float counter = 0;  ///< seconds since the start

    void Start() override;
    void Update() override;
};
