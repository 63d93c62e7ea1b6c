// Reports the game's screens and actions as analytics hits. Its property, bundle, title and version come
// from the build's AddIds (the alternative store's when "AmazonAds" is 1). The shared instance is the
// first one created; calls through a missing instance fail like any call through a missing object.
#pragma once

#include "game/services/AnalyticsSender.h"

class GoogleAnalytics : public game::AnalyticsSender {
  public:
    static void Register(engine::Registry& registry);
    /// The shared instance; throws std::runtime_error when none exists.
    static GoogleAnalytics& Shared();

    void Awake() override;
    void Start() override;

  private:
    static inline engine::Ref<GoogleAnalytics> instance;
};
