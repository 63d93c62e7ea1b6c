// A test panel for the banners: immediate-mode buttons, drawn every frame while it is enabled, for the
// plug-in's panel banner, the alternative store's ad, and the native-ad scene.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class ShowIndieAds : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    void Update() override;
};
