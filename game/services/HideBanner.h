// On screens that must not show the banner strip: it hides the strip while the screen is open.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class HideBanner : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    void OnEnable() override { RemoveBanner(); }
    void OnDisable() override { ShowBanner(); }

    static void RemoveBanner();
    static void ShowBanner();
};
