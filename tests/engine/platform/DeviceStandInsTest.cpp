/*
 * Tests the platform calls that ask about the device or act on it: installed apps, network reach,
 * the identifier, the screen and opening links. Tests that need settings, a log or a data folder
 * make a TestWorld, and the static calls work on the world made last. Worlds start headless, with
 * answers taken from settings or a seed; SetInteractive(true) switches to a real identifier and to
 * running the opener program.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RunRecord.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::DeviceInfo;
using engine::Settings;

// A file that can't be opened gives an empty string, so a missing file fails the comparison
// instead of throwing.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(InstalledApps, AppsInTheSettingsListCountAsInstalled) {
    test::TestWorld world;
    Settings::SetList("platform.installedApps", {"org.example.a", "org.example.b"});
    EXPECT_TRUE(engine::InstalledApps::IsInstalled("org.example.b"));
    // The start of a listed name must not match; names are compared whole.
    EXPECT_FALSE(engine::InstalledApps::IsInstalled("org.example"));
    EXPECT_TRUE(world.Log().Contains("InstalledApps.IsInstalled(org.example.b): true"));
}

TEST(Reachability, HeadlessRunsTakeTheSettingAndLogOnlyChanges) {
    test::TestWorld world;
    Settings::Set("platform.reachable", "false");
    EXPECT_FALSE(engine::Reachability::IsReachable());
    EXPECT_FALSE(engine::Reachability::IsReachable());
    // The two equal answers above share one log line; this change brings the second.
    Settings::Set("platform.reachable", "true");
    EXPECT_TRUE(engine::Reachability::IsReachable());
    EXPECT_EQ(world.Log().Count("Reachability.IsReachable: not reachable"), 1u);
    EXPECT_EQ(world.Log().Count("Reachability.IsReachable: reachable"), 1u);
}

// The texts follow Linux's IPv4 and IPv6 route tables and are passed in, so the result doesn't
// depend on the machine's own network.
TEST(Reachability, ADefaultRouteThatIsUpMeansTheNetworkCanBeReached) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "fe800000000000000000000000000001 "
        "00000400 00000001 00000000 00000003 eth0\n";
    const std::string v6LoopbackReject =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 "
        "ffffffff 00000001 00000000 00200200 lo\n";
    struct Case {
        std::string v4, v6;
        bool reachable;
    };
    // A default route in either table is enough. It has a zero destination and the lowest flag
    // bit, which means up: 0003 has that bit, while 0002 and the loopback route's 00200200 lack
    // it. Empty or cut-off text counts as no route.
    const std::vector<Case> cases = {
        {header + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\n", "", true},
        {header + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\n", "", false},  // not up
        {header + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n", "", false},  // local net only
        {header, v6Default, true},
        {header, v6LoopbackReject, false},
        {"", "", false},
        {header + "eth0 garbage\n", "short line\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Reachability::HasDefaultRoute(c.v4, c.v6), c.reachable) << c.v4 << c.v6;
}

TEST(DeviceInfo, TheIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    std::string first;
    std::string dataDir;
    {
        test::TestWorld world({}, 7);
        dataDir = world.DataDir();
        first = DeviceInfo::UniqueIdentifier();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(DeviceInfo::UniqueIdentifier(), first);
        // The line after the identifier marks it as seeded, which tells a later run in a window to
        // replace it.
        EXPECT_EQ(Read(fs::path(dataDir) / "device-id"), first + "\nseeded\n");
        EXPECT_FALSE(world.Log().Contains(first)) << "the identifier is not logged";
        test::TestWorld sameSeed({}, 7);
        EXPECT_EQ(DeviceInfo::UniqueIdentifier(), first) << "headless runs repeat";
    }
}

TEST(DeviceInfo, AWindowReplacesASeededOrBrokenIdentifierWithARealOne) {
    test::TestWorld world({}, 7);
    const fs::path file = fs::path(world.DataDir()) / "device-id";
    std::ofstream(file) << "not an id";
    const std::string seeded = DeviceInfo::UniqueIdentifier();
    EXPECT_TRUE(world.Log().Contains("holds no identifier; a new one replaces it"));

    test::TestWorld window({}, 7);
    // Gives the second world the file a headless run left behind. It must be in place before the
    // identifier is asked for.
    fs::copy_file(file, fs::path(window.DataDir()) / "device-id");
    Application::SetInteractive(true);
    const std::string real = DeviceInfo::UniqueIdentifier();
    // Both worlds have the same seed, so a different identifier shows that this one wasn't drawn
    // from it.
    EXPECT_NE(real, seeded);
    EXPECT_EQ(Read(fs::path(window.DataDir()) / "device-id"), real + "\n");
}

// A FIFO in the identifier's place would block the start until something wrote to it.
TEST(DeviceInfo, AnIdentifierFileThatIsNoRegularFileIsReplacedUnread) {
    test::TestWorld world({}, 7);
    const fs::path file = fs::path(world.DataDir()) / "device-id";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const std::string id = DeviceInfo::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // Opening a FIFO with no writer would block here too, so this read also shows that a regular
    // file took its place.
    EXPECT_EQ(Read(file), id + "\nseeded\n");
}

TEST(DeviceInfo, ScreenSizeAndDensityAreReported) {
    test::TestWorld world;
    engine::Screen::SetResolution(2340, 1080);
    Settings::Set("platform.screen.dpi", "400");
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 2340);
    EXPECT_EQ(DeviceInfo::ScreenHeight(), 1080);
    EXPECT_FLOAT_EQ(DeviceInfo::ScreenDpi(), 400);
    EXPECT_TRUE(world.Log().Contains("DeviceInfo.ScreenDpi: 400"));
}

TEST(Application, OnlyWebAndStoreAddressesAreOpened) {
    test::TestWorld world;
    // The scheme is matched without regard to case, must start the text and needs something after
    // it. A space or line break within the address is refused, and so is a leading dash.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://www.example.org/privacy", true},
        {"HTTP://example.org", true},
        {"market://details?id=org.example.a", true},
        {"", false},
        {"/store/apps/details?id=org.example.a", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
    };
    size_t opened = 0;
    for (const auto& [url, open] : cases) {
        EXPECT_EQ(Application::OpenURL(url), open) << url;
        opened += open;
    }
    auto& record = world.World().Service<engine::RunRecord>().opened;
    ASSERT_EQ(record.size(), opened);
    EXPECT_EQ(record.front().url, "https://www.example.org/privacy");
    EXPECT_TRUE(world.Log().Contains(
        "Not opening \"file:///etc/passwd\": only http, https and store links are opened"));
}

TEST(Application, InAWindowTheOpenerGetsTheAddressAsItsOnlyArgumentWithoutAShell) {
    test::TestWorld world;
    const fs::path dir = world.DataDir();
    const fs::path opener = dir / "opener.sh";
    // The script writes the number of arguments it got and the first of them to a temporary file.
    // The final mv makes the finished file appear in one step, so the waiting loop can't see it
    // half written.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (dir / "opened").string()
                          << ".tmp\"\nmv \"" << (dir / "opened").string() << ".tmp\" \""
                          << (dir / "opened").string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    Settings::Set("platform.opener", opener.string());
    Application::SetInteractive(true);
    // Passed through a shell, the $(...) part would run touch and create the file pwned. ${IFS}
    // takes the place of a space, which OpenURL would refuse.
    const std::string url = "https://example.org/a?x=1&y=$(touch${IFS}" + (dir / "pwned").string() + ");z|w";
    ASSERT_TRUE(Application::OpenURL(url));
    // The deadline keeps an opener that never runs from hanging the test; Read then returns an
    // empty string and the comparison fails.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(dir / "opened") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the opener is another process
    world.Frames(1);
    EXPECT_EQ(Read(dir / "opened"), "1|" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

}  // namespace
