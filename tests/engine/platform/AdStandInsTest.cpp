#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/AdPlugin.h"
#include "engine/platform/Settings.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::AdEventSource;
using engine::AdKind;
using engine::AdMediation;
using engine::AdPlugin;
using engine::Settings;

// Each test sets the settings it depends on; the others are the repository's.
using AdStandInsTest = test::ProbeTest;

TEST_F(AdStandInsTest, MediationAdsLoadAfterTheirTimeShowOnlyWhenAskedAndReloadAfterAShow) {
    Settings::Set("platform.ads.interstitial", "true");
    Settings::Set("platform.ads.rewardedVideo", "false");
    Settings::Set("platform.ads.loadSeconds", "1");
    EXPECT_FALSE(AdMediation::IsReady(AdKind::Interstitial));
    world.RunSeconds(1.0);
    EXPECT_TRUE(AdMediation::IsReady(AdKind::Interstitial));
    EXPECT_FALSE(AdMediation::IsReady(AdKind::RewardedVideo)) << "this kind never loads";
    EXPECT_TRUE(AdMediation::Get().ShownAds().empty()) << "a loaded ad waits to be asked for";

    EXPECT_TRUE(AdMediation::Show(AdKind::Interstitial));
    EXPECT_FALSE(AdMediation::IsReady(AdKind::Interstitial)) << "the next one is loading";
    EXPECT_FALSE(AdMediation::Show(AdKind::RewardedVideo));
    // The refused rewarded video leaves no record, so the count stays at the one interstitial.
    ASSERT_EQ(AdMediation::Get().ShownAds().size(), 1u);
    EXPECT_TRUE(tw.Log().Contains("AdMediation.IsReady(interstitial): true"));
    EXPECT_TRUE(tw.Log().Contains("AdMediation.Show(interstitial): displayed, hidden"));
    EXPECT_TRUE(tw.Log().Contains("AdMediation.Show(rewarded video): nothing loaded"));
    // Showing used up the loaded ad; a second full load time brings the next.
    world.RunSeconds(1.0);
    EXPECT_TRUE(AdMediation::IsReady(AdKind::Interstitial));
}

TEST_F(AdStandInsTest, PluginEventsReachTheirHandlersInALaterFrameAndSkipDestroyedOwners) {
    Settings::Set("platform.adPlugin.banner", "false");
    Settings::Set("platform.adPlugin.interstitial", "true");
    Settings::Set("platform.adPlugin.loadSeconds", "0.5");
    // The handlers share one list, so it also shows the order of events across the two sources.
    std::vector<std::string> events;
    test::Probe* owner = MakeProbe("Owner");
    test::Probe* gone = MakeProbe("Gone");
    AdPlugin& plugin = AdPlugin::Instance();
    plugin.AddHandler(AdEventSource::Banner, owner, [&](const std::string& n, const std::string& m) {
        events.push_back("banner " + n + " " + m);
    });
    plugin.AddHandler(AdEventSource::Interstitial, owner, [&](const std::string& n, const std::string&) {
        events.push_back("interstitial " + n);
    });
    plugin.AddHandler(AdEventSource::Interstitial, gone, [&](const std::string&, const std::string&) {
        events.push_back("from a destroyed owner");
    });
    // Destroyed after registering but before any event is due. The other handler for the same
    // source must still run while this one is skipped.
    engine::Object::DestroyImmediate(gone->gameObject());

    plugin.Init();
    plugin.ShowBannerRelative("", 290, 240, engine::AdPosition::MiddleLeft, 0, "defaultBanner");
    EXPECT_TRUE(events.empty()) << "nothing is reported inside the request";
    EXPECT_FALSE(plugin.IsInterstitialReady());
    // Longer than the half second of loading, so both outcomes are in. The interstitial's comes
    // first, as Init was called before the banner was asked for.
    world.RunSeconds(0.6);
    EXPECT_EQ(events,
              (std::vector<std::string>{"interstitial onAdLoaded", "banner onAdFailedToLoad No fill"}));
    EXPECT_TRUE(plugin.IsInterstitialReady());
    EXPECT_EQ(plugin.InterstitialsShown(), 0) << "a loaded interstitial is never shown by itself";
    // A banner that got no fill stays listed under its name, with loaded false, until RemoveBanner
    // takes it out.
    ASSERT_EQ(plugin.Banners().count("defaultBanner"), 1u);
    EXPECT_EQ(plugin.Banners().at("defaultBanner").width, 290);
    EXPECT_FALSE(plugin.Banners().at("defaultBanner").loaded);

    plugin.ShowInterstitial();
    EXPECT_EQ(plugin.InterstitialsShown(), 1);
    plugin.RemoveBanner("defaultBanner");
    EXPECT_TRUE(plugin.Banners().empty());
    EXPECT_TRUE(tw.Log().Contains("AdPlugin.RemoveBanner(\"defaultBanner\"): removed"));
}

TEST_F(AdStandInsTest, ABannerRemovedWhileItLoadsReportsNothing) {
    // With this setting a load can succeed, so silence must come from the removal, made before any
    // frame has run. The counter would catch a failure event as well as a loaded one.
    Settings::Set("platform.adPlugin.banner", "true");
    int reported = 0;
    AdPlugin& plugin = AdPlugin::Instance();
    plugin.AddHandler(AdEventSource::Banner, nullptr,
                      [&](const std::string&, const std::string&) { ++reported; });
    plugin.ShowBannerRelative("", 320, 50, engine::AdPosition::TopCenter, 0, "strip");
    plugin.RemoveBanner("strip");
    world.RunFrames(2);
    EXPECT_EQ(reported, 0);
}

}  // namespace
