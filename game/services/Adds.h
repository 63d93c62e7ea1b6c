// The launch settings of the advertisements: when created, it writes the ad preference flags from the
// build's choices (banner layout, family build, alternative store); when it starts, its object survives
// scene loads, the screen is kept from dimming, and the "Notification" template is instantiated once.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class Adds : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool SmartBanner = false;
    bool TopBanner = false;
    bool IsFamily = false;
    bool IsAmazon = false;

    void Awake() override;
    void Start() override;
};
