// The menu music: an object tagged "BGM" with the music's audio source, kept across scene loads. The
// main menu un-mutes it and every gameplay scene mutes it.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class BGM : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    void Start() override;
};
