// Stand-in for the advertisement mediation SDK: one interstitial and one rewarded video, each loaded a
// while after the run starts and again after every show. The settings say which kinds ever load
// ("platform.ads.interstitial", "platform.ads.rewardedVideo": true or false) and how long loading takes
// ("platform.ads.loadSeconds", real time). Nothing is shown unless asked; a show reports its events
// (displayed, rewarded for a video, hidden). Every call is logged.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class AdKind { Interstitial, RewardedVideo };

std::string_view AdKindName(AdKind kind);

class AdMediation : public WorldService {
  public:
    explicit AdMediation(World& world);
    static AdMediation& Get();

    static bool IsReady(AdKind kind);
    /// Shows the loaded ad of that kind and starts loading the next; false when none is loaded.
    static bool Show(AdKind kind);

    struct Shown {
        double time = 0;  ///< game seconds
        AdKind kind = AdKind::Interstitial;
    };
    const std::vector<Shown>& ShownAds() const { return shown_; }

  private:
    struct Slot {
        bool loads = false;
        double readyAt = 0;  ///< real seconds since start
    };
    Slot& SlotOf(AdKind kind) { return slots_[static_cast<int>(kind)]; }

    double loadSeconds_ = 0;
    Slot slots_[2];
    std::vector<Shown> shown_;
};

}  // namespace engine
