// The main menu's in-house ads: when it starts it creates the ad hosts (the cross-promotion host, the
// full-screen ad, the plug-in's glue, the banner) and shows the menu's in-house elements; when the menu
// closes it shows the banner strip and the full-screen ad's panel. Other banner scripts call its two
// static steps.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class MainMenuIH : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    void Start() override;
    void OnDisable() override;

    /// The banner strip, unless ads are bought off.
    static void banners();
    /// Marks the menu as left ("POP" 1) and swaps the menu's elements for the full-screen ad's panel.
    static void banners2();
};
