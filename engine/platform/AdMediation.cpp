#include "engine/platform/AdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {
// Frames add up real time in steps that need not sum exactly to a load time.
bool Reached(double at) {
    return Time::RealTimeSinceStartup() + 1e-9 >= at;
}
}  // namespace

std::string_view AdKindName(AdKind kind) {
    return kind == AdKind::Interstitial ? "interstitial" : "rewarded video";
}

AdMediation::AdMediation(World& /*world*/) {
    loadSeconds_ = Settings::Number("platform.ads.loadSeconds", 0);
    // The first of each kind loads from the start of the run, whenever the game first asks.
    SlotOf(AdKind::Interstitial) = {Settings::Bool("platform.ads.interstitial"), loadSeconds_};
    SlotOf(AdKind::RewardedVideo) = {Settings::Bool("platform.ads.rewardedVideo"), loadSeconds_};
}

AdMediation& AdMediation::Get() {
    return World::Current().Service<AdMediation>();
}

bool AdMediation::IsReady(AdKind kind) {
    const Slot& slot = Get().SlotOf(kind);
    const bool ready = slot.loads && Reached(slot.readyAt);
    Log::Infof("AdMediation.IsReady({}): {}", AdKindName(kind), ready);
    return ready;
}

bool AdMediation::Show(AdKind kind) {
    AdMediation& sdk = Get();
    Slot& slot = sdk.SlotOf(kind);
    if (!slot.loads || !Reached(slot.readyAt)) {
        Log::Infof("AdMediation.Show({}): nothing loaded", AdKindName(kind));
        return false;
    }
    sdk.shown_.push_back({Time::GameTime(), kind});
    slot.readyAt = Time::RealTimeSinceStartup() + sdk.loadSeconds_;
    Log::Infof("AdMediation.Show({}): displayed{}, hidden", AdKindName(kind),
               kind == AdKind::RewardedVideo ? ", rewarded" : "");
    return true;
}

}  // namespace engine
