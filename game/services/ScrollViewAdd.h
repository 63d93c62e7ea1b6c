// On a list that receives cross-promotion items: tells other components (the in-house tiles) whether an
// item has arrived, and shows an icon or poster item once it has.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class ScrollViewAdd : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool AdLoaded = false;

    void Update() override;
};
