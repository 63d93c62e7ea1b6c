// Stand-in for the ad plug-in: banners by instance name, size and screen position, an interstitial of
// its own, and event callbacks (banner, interstitial, rewarded video, native banner) through which it
// reports, each with an event name and a message. Once initialised it loads an interstitial; each banner
// request loads that banner. The settings say whether these loads succeed ("platform.adPlugin.banner",
// "platform.adPlugin.interstitial": true or false) and how long they take ("platform.adPlugin.loadSeconds",
// real time). Events reach the handlers in the input phase of a later frame, never inside the request;
// a handler whose owner has been destroyed is skipped. Nothing is shown unless asked. Every call is logged.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

enum class AdEventSource { Banner, Interstitial, RewardedVideo, NativeBanner };

/// Where a banner sits on the screen.
enum class AdPosition {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct PluginBanner {
    std::string unitId;
    int width = 0;
    int height = 0;
    AdPosition position = AdPosition::BottomCenter;
    int marginY = 0;
    bool loaded = false;
};

class AdPlugin : public WorldService {
  public:
    static constexpr std::string_view kAdLoaded = "onAdLoaded";
    static constexpr std::string_view kAdFailedToLoad = "onAdFailedToLoad";
    static constexpr std::string_view kAdOpened = "onAdOpened";
    static constexpr std::string_view kAdClosed = "onAdClosed";

    using Handler = std::function<void(const std::string& eventName, const std::string& message)>;

    explicit AdPlugin(World& world);
    /// The plug-in's instance in the current world.
    static AdPlugin& Instance();

    void AddHandler(AdEventSource source, const Object* owner, Handler handler);
    /// Starts the plug-in with its default properties; it then loads an interstitial.
    void Init();
    bool Initialised() const { return initialised_; }

    void ShowBannerRelative(std::string unitId, int width, int height, AdPosition position, int marginY,
                            std::string instanceName);
    void RemoveBanner(std::string_view instanceName);
    /// Banners requested and not removed, by instance name.
    const std::map<std::string, PluginBanner, std::less<>>& Banners() const { return banners_; }

    /// Reports an event as the plug-in does of its own accord (a rewarded video watched, a native ad
    /// loaded): it reaches the handlers in the next frame's input phase.
    void Report(AdEventSource source, std::string eventName, std::string message);

    bool IsInterstitialReady();
    void ShowInterstitial();
    int InterstitialsShown() const { return interstitialsShown_; }

  private:
    struct Registered {
        AdEventSource source;
        ObjectHandle owner;
        Handler handler;
    };
    struct Pending {
        double at = 0;  ///< real seconds since start
        AdEventSource source;
        std::string name;
        std::string message;
        std::string banner;  ///< the banner instance a banner load belongs to
    };
    void Deliver();
    void Queue(AdEventSource source, bool succeeds, std::string banner = {});

    std::vector<Registered> handlers_;
    std::vector<Pending> pending_;
    std::map<std::string, PluginBanner, std::less<>> banners_;
    bool initialised_ = false;
    bool interstitialLoaded_ = false;
    int interstitialsShown_ = 0;
};

}  // namespace engine
