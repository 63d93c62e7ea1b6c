// A test panel for the ad requests: immediate-mode buttons, drawn every frame while it is enabled, for
// an interstitial, a rewarded video, the alternative store's ad, and the native-ad scene.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class ShowGameAds : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    void Update() override;
};

namespace game {
/// Loads "NativeAdScene" and reports the scene it leaves as a screen hit.
void LoadNativeAdScene();
}  // namespace game
