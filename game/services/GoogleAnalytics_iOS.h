// Reports the cross-promotion page's clicks and impressions for no build of this game; nothing calls it.
#pragma once

#include "game/services/StoreAnalyticsSender.h"

class GoogleAnalytics_iOS : public game::StoreAnalyticsSender {
  public:
    static void Register(engine::Registry& registry);
    /// The shared instance; throws std::runtime_error when none exists.
    static GoogleAnalytics_iOS& Shared();

    void Awake() override;

  protected:
    bool BelongsToBuild(int amazonAds) const override;

  private:
    static inline engine::Ref<GoogleAnalytics_iOS> instance;
};
