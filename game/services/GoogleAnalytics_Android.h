// Reports the cross-promotion page's clicks and impressions for the web store's build ("AmazonAds" 0).
#pragma once

#include "game/services/StoreAnalyticsSender.h"

class GoogleAnalytics_Android : public game::StoreAnalyticsSender {
  public:
    static void Register(engine::Registry& registry);
    /// The shared instance; throws std::runtime_error when none exists.
    static GoogleAnalytics_Android& Shared();

    void Awake() override;

  protected:
    bool BelongsToBuild(int amazonAds) const override;

  private:
    static inline engine::Ref<GoogleAnalytics_Android> instance;
};
