/*
 * Loads settings from YAML text in a temporary content folder and checks typed reads, fallbacks,
 * range limits, overrides and the messages that go with them. Opening writes the files and then
 * builds a world on the folder, after which the static getters answer from that text. A bad value
 * is reported in the log and replaced, while a file that cannot be parsed is also listed as a
 * problem. An override reports through its return value, where an empty string means success.
 */
#include <gtest/gtest.h>

#include "engine/net/WebRequests.h"
#include "engine/platform/Settings.h"
#include "tests/TestSupport.h"

namespace {

using engine::Settings;

class SettingsTest : public ::testing::Test {
  protected:
    void Open(const std::string& text) {
        content.Write("build.yaml", "scenes: []\n");
        content.Write("settings.yaml", text);
        // Both files have to be written by now, because the world is built from the folder's
        // contents.
        world = std::make_unique<test::TestWorld>(content.Dir());
    }
    // The log belongs to the world, so this may be called only after Open.
    engine::CaptureLogSink& Log() { return world->Log(); }

    // Declared before the world so that it is destroyed after it: the folder outlasts the world
    // that was built on it.
    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
};

TEST_F(SettingsTest, NestedKeysReadByDottedPathWithTheirTypes) {
    Open(R"(services:
  AddIds:
    AppName: "Fernwhist"
    Bundle: 7
    propertyID: ""
  descriptorUrl:
platform:
  reachable: false
  screen: {dpi: 160.5}
  installedApps: [org.example.a, org.example.b]
  none: []
)");
    EXPECT_EQ(Settings::String("services.AddIds.AppName"), "Fernwhist");
    EXPECT_EQ(Settings::Int("services.AddIds.Bundle"), 7);
    // A value that is present but empty is still a value, so the fallback is not used.
    EXPECT_EQ(Settings::String("services.AddIds.propertyID", "fallback"), "");
    // A key with nothing after the colon also counts as present and reads as empty text.
    EXPECT_TRUE(Settings::Has("services.descriptorUrl"));
    EXPECT_EQ(Settings::String("services.descriptorUrl"), "");
    EXPECT_FALSE(Settings::Bool("platform.reachable", true));
    EXPECT_DOUBLE_EQ(Settings::Number("platform.screen.dpi"), 160.5);
    EXPECT_EQ(Settings::List("platform.installedApps"),
              (std::vector<std::string>{"org.example.a", "org.example.b"}));
    EXPECT_TRUE(Settings::List("platform.none").empty());
    EXPECT_EQ(Settings::String("platform.missing", "fallback"), "fallback");
    // Only keys that hold a value can be asked for; a group of keys is not itself a setting.
    EXPECT_FALSE(Settings::Has("platform"));
    EXPECT_TRUE(Settings::Get().Problems().empty());
}

TEST_F(SettingsTest, MistypedValuesFallBackWithAWarningNamingTheKey) {
    Open("a: {count: 3x, flag: yes, ratio: half}\n");
    // A number must fill the whole value: "3x" gives the fallback 9, not the 3 it starts with.
    EXPECT_EQ(Settings::Int("a.count", 9), 9);
    // The fallback is true as well, so the result alone would not show whether "yes" had been
    // accepted. The warning checked below does.
    EXPECT_TRUE(Settings::Bool("a.flag", true));
    EXPECT_DOUBLE_EQ(Settings::Number("a.ratio", 0.5), 0.5);
    EXPECT_TRUE(Log().Contains("Setting a.count: \"3x\" is not a whole number; using 9"));
    EXPECT_TRUE(Log().Contains("Setting a.flag: \"yes\" is neither true nor false"));
    EXPECT_TRUE(Log().Contains("Setting a.ratio: \"half\" is not a number"));
}

TEST_F(SettingsTest, ABoundedNumberOutsideItsRangeIsClampedWithAWarning) {
    Open("r: {in: 2.5, high: 1e300, low: -5, inf: inf, nan: nan, word: soon}\n");
    // Every case is read with the fallback 30 and the range 0.1 to 60. A number beyond either end
    // moves to that end, so -5 becomes 0.1, and infinity counts as too high. NaN lies on neither
    // side of a limit, so it takes the fallback, as a word does. A missing key takes the fallback
    // silently.
    const struct {
        const char* key;
        double value;
        const char* warning;  ///< empty: none
    } cases[] = {
        {"r.in", 2.5, ""},
        {"r.high", 60, "Setting r.high: 1e+300 is outside 0.1 to 60; using 60"},
        {"r.low", 0.1, "Setting r.low: -5 is outside 0.1 to 60; using 0.1"},
        {"r.inf", 60, "Setting r.inf: inf is outside"},
        {"r.nan", 30, "Setting r.nan: NaN is not a number; using 30"},
        {"r.word", 30, "Setting r.word: \"soon\" is not a number; using 30"},
        {"r.absent", 30, ""},
    };
    for (const auto& c : cases) {
        // Cleared each time, so that a warning from an earlier case cannot satisfy this one or
        // spoil a case that expects none.
        Log().lines.clear();
        EXPECT_DOUBLE_EQ(Settings::Number(c.key, 30, 0.1, 60), c.value) << c.key;
        if (*c.warning)
            EXPECT_TRUE(Log().Contains(c.warning)) << c.key;
        else
            EXPECT_TRUE(Log().lines.empty()) << c.key;
    }
}

// A time-out of 1e300 seconds once reached libcurl as 1 ms, so every request failed at once.
TEST_F(SettingsTest, AbsurdNetTimeOutsAreClampedToTheirRange) {
    Open("net: {connectTimeoutSeconds: 1e300, timeoutSeconds: -1}\n");
    const engine::WebOptions& options = world->World().Service<engine::WebRequests>().Options();
    // 1e300 comes down to the upper limit of 3600 seconds, and -1 goes up to the lower limit of
    // 0.1.
    EXPECT_DOUBLE_EQ(options.connectTimeoutSeconds, 3600);
    EXPECT_DOUBLE_EQ(options.timeoutSeconds, 0.1);
}

TEST_F(SettingsTest, OverridesOnlyChangeKeysTheFileHas) {
    Open("net: {fixtures: \"\"}\nplatform: {installedApps: []}\n");
    Settings& settings = Settings::Get();
    EXPECT_EQ(settings.ApplyOverride("net.fixtures=/tmp/answers"), "");
    EXPECT_EQ(Settings::String("net.fixtures"), "/tmp/answers");
    EXPECT_EQ(settings.ApplyOverride("platform.installedApps=org.a,org.b"), "");
    // The override text is split at its comma into two entries when it is read as a list.
    EXPECT_EQ(Settings::List("platform.installedApps"), (std::vector<std::string>{"org.a", "org.b"}));
    // One letter is missing from the key. It is refused and not added, so a typing mistake on the
    // command line is noticed.
    EXPECT_EQ(
        settings.ApplyOverride("net.fixture=/tmp"),
        "--setting net.fixture=/tmp: no setting \"net.fixture\" in " + content.Dir() + "/settings.yaml");
    EXPECT_EQ(settings.ApplyOverride("net.fixtures"), "--setting net.fixtures: expected KEY=VALUE");
    EXPECT_EQ(settings.ApplyOverride("=x"), "--setting =x: expected KEY=VALUE");
}

TEST_F(SettingsTest, ABrokenFileIsAnErrorWithItsLineAndEveryKeyReadsItsFallback) {
    // The bracket is never closed, so the file as a whole fails to parse and even the key above
    // the mistake's end is not taken from it.
    Open("net:\n  timeoutSeconds: [1\n");
    ASSERT_EQ(Settings::Get().Problems().size(), 1u);
    EXPECT_NE(Settings::Get().Problems().front().find("settings.yaml:"), std::string::npos);
    EXPECT_EQ(Settings::Number("net.timeoutSeconds", 30), 30);
    EXPECT_EQ(Log().lines.back().level, engine::LogLevel::Error);
}

// A missing file is allowed and is no problem to report, unlike one that is there but broken.
TEST(Settings, AContentFolderWithoutTheFileHasNoSettings) {
    test::TempContent content;
    content.Write("build.yaml", "scenes: []\n");
    test::TestWorld world(content.Dir());
    EXPECT_EQ(Settings::String("services.AddIds.AppName", "none"), "none");
    EXPECT_TRUE(Settings::Get().Problems().empty());
}

}  // namespace
