// Outside the first scene, keeps the banner strip shown while nothing has hidden it ("Hbanner" 0).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class BannerStripKeeper : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    void Update() override;
};
