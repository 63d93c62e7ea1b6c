/*
 * Plays the part of an ad plugin by queueing events and passing them to registered handlers later,
 * with load results and load time read from the settings. Init, ShowBannerRelative and
 * ShowInterstitial only change state and append to pending_; Deliver, run as a phase of the
 * world's frame, takes out what is due, updates the loaded flags and calls the handlers. A load
 * therefore counts as finished only once Deliver has taken up its event, even with a load time of
 * zero.
 */
#include "engine/platform/AdPlugin.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

constexpr std::string_view kNoFill = "No fill";

std::string_view SourceName(AdEventSource source) {
    switch (source) {
        case AdEventSource::Banner:
            return "banner";
        case AdEventSource::Interstitial:
            return "interstitial";
        case AdEventSource::RewardedVideo:
            return "rewarded video";
        case AdEventSource::NativeBanner:
            return "native banner";
    }
    return "";
}

}  // namespace

// Input order 6: after the web requests' poll (5), before the script's input (10).
AdPlugin::AdPlugin(World& world) {
    world.AddPhase(FrameWork::AdCallbacks, [this] { Deliver(); });
}

AdPlugin& AdPlugin::Instance() {
    return World::Current().Service<AdPlugin>();
}

// Without an owner an empty handle is stored, which Deliver reads as a handler to keep; one with
// an owner is dropped once that owner no longer resolves.
void AdPlugin::AddHandler(AdEventSource source, const Object* owner, Handler handler) {
    handlers_.push_back({source, owner ? owner->Handle() : ObjectHandle{}, std::move(handler)});
}

void AdPlugin::Init() {
    Log::Info("AdPlugin.Init: default properties");
    // A repeated call is logged but queues no further load.
    if (initialised_) return;
    initialised_ = true;
    Queue(AdEventSource::Interstitial, Settings::Bool("platform.adPlugin.interstitial"));
}

// The outcome is fixed here, at request time, and only its announcement waits: asked at 10 s with
// a load time of 2, the event comes due at 12.
void AdPlugin::Queue(AdEventSource source, bool succeeds, std::string banner) {
    const double at = Time::RealTimeSinceStartup() + Settings::Number("platform.adPlugin.loadSeconds", 0);
    pending_.push_back({at, source, std::string(succeeds ? kAdLoaded : kAdFailedToLoad),
                        std::string(succeeds ? "" : kNoFill), std::move(banner)});
}

void AdPlugin::ShowBannerRelative(std::string unitId, int width, int height, AdPosition position, int marginY,
                                  std::string instanceName) {
    Log::Infof("AdPlugin.ShowBannerRelative(\"{}\", {} x {}, position {}, margin {}, \"{}\")", unitId, width,
               height, static_cast<int>(position), marginY, instanceName);
    banners_[instanceName] = {std::move(unitId), width, height, position, marginY, false};
    Queue(AdEventSource::Banner, Settings::Bool("platform.adPlugin.banner"), std::move(instanceName));
}

void AdPlugin::RemoveBanner(std::string_view instanceName) {
    auto it = banners_.find(instanceName);
    const bool had = it != banners_.end();
    if (had) banners_.erase(it);
    Log::Infof("AdPlugin.RemoveBanner(\"{}\"): {}", instanceName, had ? "removed" : "no such banner");
}

void AdPlugin::Report(AdEventSource source, std::string eventName, std::string message) {
    pending_.push_back({Time::RealTimeSinceStartup(), source, std::move(eventName), std::move(message), {}});
}

bool AdPlugin::IsInterstitialReady() {
    Log::Infof("AdPlugin.IsInterstitialReady: {}", interstitialLoaded_);
    return interstitialLoaded_;
}

void AdPlugin::ShowInterstitial() {
    if (!interstitialLoaded_) {
        Log::Info("AdPlugin.ShowInterstitial: nothing loaded");
        return;
    }
    // Cleared before the next load is queued, so another show is refused until Deliver meets a new
    // loaded event.
    interstitialLoaded_ = false;
    ++interstitialsShown_;
    Log::Info("AdPlugin.ShowInterstitial: displayed, hidden");
    Report(AdEventSource::Interstitial, std::string(kAdOpened), "");
    Report(AdEventSource::Interstitial, std::string(kAdClosed), "");
    Queue(AdEventSource::Interstitial, Settings::Bool("platform.adPlugin.interstitial"));
}

// Events are taken off the queue before any handler runs, so a handler may make new requests.
void AdPlugin::Deliver() {
    if (pending_.empty()) return;
    const double now = Time::RealTimeSinceStartup();
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.at > now + 1e-9) return false;  // frames need not sum exactly to a load time
        due.push_back(std::move(p));
        return true;
    });
    for (const Pending& event : due) {
        if (event.source == AdEventSource::Banner) {
            auto banner = banners_.find(event.banner);
            if (banner == banners_.end()) continue;  // removed while it loaded
            banner->second.loaded = event.name == kAdLoaded;
        }
        // Set before the handlers run, so one that reacts to the loaded event can show the ad at
        // once.
        if (event.source == AdEventSource::Interstitial && event.name == kAdLoaded)
            interstitialLoaded_ = true;
        Log::Infof("AdPlugin event: {} {} {}", SourceName(event.source), event.name, event.message);
        // Copied because a handler may call AddHandler, which can reallocate handlers_ under the
        // loop. A handler added this way misses the current event but hears later ones of the same
        // batch.
        const std::vector<Registered> handlers = handlers_;
        for (const Registered& h : handlers)
            if (h.source == event.source && (h.owner == ObjectHandle{} || Object::Resolve(h.owner)))
                h.handler(event.name, event.message);
    }
    std::erase_if(handlers_,
                  [](const Registered& h) { return h.owner != ObjectHandle{} && !Object::Resolve(h.owner); });
}

}  // namespace engine
