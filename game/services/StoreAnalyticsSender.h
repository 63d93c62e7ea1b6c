// What the senders of the cross-promotion page's clicks and impressions share: one per store build (and
// one of the same shape that nothing calls). Their property, bundle, title and version are scene data.
// While the first scene of the build is active, a sender that does not belong to this build blanks its
// property with "00-00000000-0", so that it never reports into the real one.
#pragma once

#include "game/services/AnalyticsSender.h"

namespace game {

class StoreAnalyticsSender : public AnalyticsSender {
  public:
    void Start() override;
    void Update() override;

  protected:
    /// Whether the sender reports for the build whose "AmazonAds" is `amazonAds`.
    virtual bool BelongsToBuild(int amazonAds) const = 0;
};

}  // namespace game
