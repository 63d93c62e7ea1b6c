// Reports the cross-promotion page's clicks and impressions for the alternative store's build ("AmazonAds"
// 1).
#pragma once

#include "game/services/StoreAnalyticsSender.h"

class GoogleAnalytics_Amazon : public game::StoreAnalyticsSender {
  public:
    static void Register(engine::Registry& registry);
    /// The shared instance; throws std::runtime_error when none exists.
    static GoogleAnalytics_Amazon& Shared();

    void Awake() override;

  protected:
    bool BelongsToBuild(int amazonAds) const override;

  private:
    static inline engine::Ref<GoogleAnalytics_Amazon> instance;
};
