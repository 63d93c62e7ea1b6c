// On a panel that shows ads while it is open: opening it brings the in-house banner's second element to
// the front and shows the in-house ad elements (or, in a family build, asks the plug-in for a panel
// banner); closing it undoes both and requests an interstitial.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class NativeAdsController : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    void OnEnable() override;
    void OnDisable() override;
    /// Loads the scene of build index 2.
    void NextScene();

  private:
    void ShowBannerElement(bool show);
    void ShowInHouseElements(bool show);
};
