/*
 * Runs the "more apps" page against a local server, from the descriptor download through the
 * choice of an app and its icon to the list item, the store click and the analytics hits. Start
 * puts a descriptor on the server and loads the page; the tests then wait with Until, since
 * downloads finish over several frames, and read the outcome from the log, the files in the data
 * folder and the scene. The page keeps its last accepted descriptor and icons as files, so tests
 * about updates write those files before Start. The refused cases share a pattern: an error is
 * logged, and cache and list stay as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "game/services/BundleIdList.h"
#include "game/services/MoreAppsHandler.h"
#include "game/services/ScrollViewAdd.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Settings;

struct App {
    std::string title, icon, id;
};

// Builds the descriptor text the server hands out. The apps go into the Android list and the iOS
// list stays empty. The JSON object keeps its keys sorted, so equal arguments give equal text and
// a test can compare the cache with a second call.
std::string Descriptor(int version, const std::vector<App>& apps) {
    nlohmann::json list = nlohmann::json::array();
    for (const App& a : apps) list.push_back({{"AppTitle", a.title}, {"IconUrl", a.icon}, {"Id", a.id}});
    return nlohmann::json{
        {"Version", version}, {"AppsList-Android", list}, {"AppsList-iOS", nlohmann::json::array()}}
        .dump();
}

// Reads in binary mode so that the bytes can be compared exactly. A file that cannot be opened
// gives an empty string rather than an error.
std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MoreAppsTest : public test::ServicesTest {
  protected:
    // The five icons are 8 to 12 pixels wide, so their files differ and a saved icon can be
    // matched to its app. App i, its icon address and its id all carry the same number, which lets
    // a test go from a logged index to the expected title or id.
    MoreAppsTest() {
        for (int i = 0; i < 5; ++i) {
            icons.push_back(test::Png(8 + i, 8));
            server.Reply("/icons/" + std::to_string(i) + ".png", icons.back(), 200, "image/png");
            apps.push_back({"App " + std::to_string(i), server.Url("/icons/" + std::to_string(i) + ".png"),
                            "org.example.app" + std::to_string(i)});
        }
    }
    /// The page with its list, the shown-apps list and the store senders, on a descriptor at /apps.json.
    void Start(const std::string& descriptor) {
        // The reply is registered before the page is loaded, so the page's request finds it. Tests
        // that need another answer replace it straight after Start.
        server.Reply("/apps.json", descriptor, 200, "application/json");
        Load(R"(  - name: Analytics
    components:
      - {type: GoogleAnalytics}
      - {type: GoogleAnalytics_Android, propertyID: UA-A}
      - {type: GoogleAnalytics_Amazon, propertyID: UA-B}
  - {name: Shown, components: [{type: BundleIdList}]}
  - name: Page
    components:
      - {type: MoreAppsHandler, logOn: true, configFileUrl: ")" +
             server.Url("/apps.json") + R"("}
    children:
      - name: List
        components: [{type: AppListView, itemTemplate: GP AppItem}, {type: ScrollViewAdd}]
)");
    }
    // An empty request queue alone is not enough, since it is also empty before the first request
    // goes out; the frame count rules out that early moment. The result is false if the wait runs
    // out.
    bool Settled() {
        return Until([&] {
            return engine::WebRequests::Get().InFlight() == 0 && world.World().GetClock().frameCount > 3;
        });
    }
    MoreAppsHandler& Page() { return *GameObject::Find("Page")->GetComponent<MoreAppsHandler>(); }
    // Null as long as the list shows no app, which is how the tests recognise an empty list.
    GameObject* Item() { return GameObject::Find("Page/List/GP AppItem(Clone)"); }
    std::string ItemTitle() {
        return GameObject::Find("Page/List/GP AppItem(Clone)/Body/Title")
            ->GetComponent<engine::TextField>()
            ->text;
    }
    // Searches the log from the newest line back, so after a refresh it gives the latest choice.
    // "Finalized " is 10 characters long, so "Finalized 2" yields 2; without such a line the
    // result is -1.
    int Finalized() const {
        for (auto it = world.Log().lines.rbegin(); it != world.Log().lines.rend(); ++it)
            if (it->text.starts_with("Finalized ")) return std::stoi(it->text.substr(10));
        return -1;
    }
    std::string Cache() const { return Read(DataFile("Vestrel_MoreApps.json")); }
    // Call it before Start, so that the page finds the file already there.
    void WriteCache(const std::string& text) const {
        std::ofstream(DataFile("Vestrel_MoreApps.json"), std::ios::binary) << text;
    }
    std::string Icon(int i) const { return Read(DataFile("MoreAppIcon_" + std::to_string(i) + ".png")); }

    std::vector<std::string> icons;
    std::vector<App> apps;
};

// Version 0 is accepted here only because no cache exists yet. The test does not fix which of the
// three apps is chosen, so it takes the index from the log and checks icon, title, hit and
// shown-apps list against that one.
TEST_F(MoreAppsTest, AFirstDownloadIsAppliedEvenAtVersionZeroAndShowsOneApp) {
    const std::string descriptor = Descriptor(0, {apps[0], apps[1], apps[2]});
    Start(descriptor);
    ASSERT_TRUE(Until([&] { return Item() != nullptr; }));
    // The item can appear while requests are still open, so this lets them finish before the files
    // and hits are checked.
    Settled();
    EXPECT_EQ(Cache(), descriptor) << "kept exactly as downloaded";
    const int shown = Finalized();
    ASSERT_GE(shown, 0);
    EXPECT_EQ(Icon(shown), icons[shown]);
    EXPECT_EQ(ItemTitle(), apps[shown].title);
    EXPECT_NE(GameObject::Find("Page/List/GP AppItem(Clone)/Body/Icon")
                  ->GetComponent<engine::Image>()
                  ->sprite.Get(),
              nullptr);
    for (const char* line :
         {"MoreAppsPage: First time file load", "MoreAppsPage: Descriptor downloaded", "count 3"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(Screens(), std::vector<std::string>{apps[shown].title}) << "the impression";
    EXPECT_TRUE(Page().isAlreadyUpdated);
    EXPECT_EQ(BundleIdList::instance->urls, std::vector<std::string>{apps[shown].id});
}

// The counterpart of the first download: the same version number with a cache present counts as
// not new. The icon is not requested either, so the descriptor is dropped before any app is
// chosen.
TEST_F(MoreAppsTest, VersionZeroNeverReplacesAnExistingCache) {
    WriteCache("the cached descriptor");
    Start(Descriptor(0, {apps[0]}));
    ASSERT_TRUE(Until([&] { return Logged("MoreAppsPage: Downloaded version is not new."); }));
    Settled();
    EXPECT_EQ(Cache(), "the cached descriptor");
    EXPECT_EQ(Item(), nullptr);
    EXPECT_EQ(server.Count("/icons/0.png"), 0u);
}

TEST_F(MoreAppsTest, AnyLaterVersionReplacesTheCacheAndDeletesTheOldIcons) {
    WriteCache("the cached descriptor");
    // Leaves four old icons for a descriptor of three apps. Files 0 to 2 are deleted and only the
    // chosen one is downloaded again: if app 1 is shown, file 1 is new, 0 and 2 are gone and 3
    // still holds the old bytes.
    for (int i = 0; i < 4; ++i)
        std::ofstream(DataFile("MoreAppIcon_" + std::to_string(i) + ".png")) << "old icon";
    const std::string descriptor = Descriptor(1, {apps[0], apps[1], apps[2]});
    Start(descriptor);
    ASSERT_TRUE(Until([&] { return Item() != nullptr; }));
    Settled();
    EXPECT_EQ(Cache(), descriptor);
    const int shown = Finalized();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fs::exists(DataFile("MoreAppIcon_" + std::to_string(i) + ".png")), i == shown) << i;
    EXPECT_EQ(Icon(shown), icons[shown]);
    EXPECT_EQ(Icon(3), "old icon") << "only the new descriptor's indices are deleted";
}

// The text is a function of the app list, not a fixed string, because the parameters are created
// before any fixture exists and the icon addresses depend on the fixture's server.
struct BadDescriptor {
    const char* name;
    std::function<std::string(const std::vector<App>&)> text;
};

class DescriptorRefusedTest : public MoreAppsTest, public ::testing::WithParamInterface<BadDescriptor> {};

// Checks that a refused descriptor has no partial effect: the cache is untouched, no icon is
// requested and no item appears. The single request the server saw is the one for the descriptor
// itself.
TEST_P(DescriptorRefusedTest, LeavesTheCacheAndTheListAsTheyWere) {
    WriteCache("the cached descriptor");
    Start(GetParam().text(apps));
    ASSERT_TRUE(Until([&] { return Logged("MoreAppsPage: Error parsing downloaded descriptor file"); }));
    Settled();
    EXPECT_TRUE(Logged("MoreAppsPage: Json parse error"));
    EXPECT_EQ(Cache(), "the cached descriptor");
    EXPECT_EQ(Item(), nullptr);
    EXPECT_EQ(server.Requests().size(), 1u) << "nothing but the descriptor was fetched";
    EXPECT_TRUE(Opened().empty());
}

// Takes the app by value and changes one field of the copy, chosen by a pointer to member. The
// fixture's list stays as it is, so a case differs from a good app in one place only.
App With(App app, std::string App::*field, std::string value) {
    app.*field = std::move(value);
    return app;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptorRefusedTest,
    ::testing::Values(
        BadDescriptor{"NotJson", [](const auto&) { return std::string("{\"Version\": 1, "); }},
        BadDescriptor{"NotAnObject", [](const auto&) { return std::string("[1, 2]"); }},
        BadDescriptor{"NoVersion", [](const auto&) { return std::string(R"({"AppsList-Android": []})"); }},
        BadDescriptor{"FractionalVersion",
                      [](const auto&) { return std::string(R"({"Version": 1.5, "AppsList-Android": []})"); }},
        BadDescriptor{"OnlyTheOtherPlatform",
                      [](const auto&) { return std::string(R"({"Version": 1, "AppsList-iOS": []})"); }},
        BadDescriptor{"ListNotAnArray",
                      [](const auto&) { return std::string(R"({"Version": 1, "AppsList-Android": {}})"); }},
        BadDescriptor{
            "AppWithoutId",
            [](const auto&) {
                // This entry has a title and an icon address, so the absent Id is the only reason
                // left to refuse it.
                return std::string(
                    R"({"Version": 1, "AppsList-Android": [{"AppTitle": "A", "IconUrl": "http://h/i"}]})");
            }},
        BadDescriptor{"IdThatWouldChangeTheAddress",
                      [](const auto& a) {
                          // The first app is good and only the second has a bad id, so this case
                          // also shows that one bad entry refuses the whole descriptor instead of
                          // being skipped.
                          return Descriptor(1, {a[0], With(a[1], &App::id, "org.example&x=1/../evil")});
                      }},
        BadDescriptor{
            "IdWithAQuery",
            [](const auto& a) { return Descriptor(1, {With(a[0], &App::id, "org.example?id=other")}); }},
        BadDescriptor{"IdOfOnePart",
                      [](const auto& a) { return Descriptor(1, {With(a[0], &App::id, "app")}); }},
        BadDescriptor{
            "IconFromAFile",
            [](const auto& a) { return Descriptor(1, {With(a[0], &App::icon, "file:///etc/passwd")}); }},
        BadDescriptor{"IconFromFtp",
                      [](const auto& a) { return Descriptor(1, {With(a[0], &App::icon, "ftp://h/i.png")}); }},
        BadDescriptor{"TooManyApps",
                      [](const auto& a) { return Descriptor(1, std::vector<App>(201, a[0])); }}),
    [](const auto& info) { return std::string(info.param.name); });

// With all five apps installed no candidate passes the test, so the search has to end by its
// count: 5 + 1 = 6 probes, after which the last index tried is used. This keeps the list from
// staying empty.
TEST_F(MoreAppsTest, WithEveryAppInstalledTheLastProbedAppIsShownAnyway) {
    std::vector<std::string> ids;
    for (const App& a : apps) ids.push_back(a.id);
    Settings::SetList("platform.installedApps", ids);
    Start(Descriptor(1, apps));
    ASSERT_TRUE(Until([&] { return Item() != nullptr; }));
    // Both log prefixes are five characters long, so the index starts at position 5, and stoi
    // skips a space in front of it. The last "b2" line wins because the loop runs from oldest to
    // newest.
    int b1 = 0, b2 = 0, lastProbed = -1;
    for (const auto& line : world.Log().lines) {
        if (line.text.starts_with("b1 =>")) ++b1;
        if (line.text.starts_with("b2 =>")) {
            ++b2;
            lastProbed = std::stoi(line.text.substr(5));
        }
    }
    EXPECT_EQ(b1, 6) << "count + 1 tests, each failed";
    EXPECT_EQ(b2, 6);
    EXPECT_EQ(Finalized(), lastProbed);
    EXPECT_EQ(ItemTitle(), apps[lastProbed].title);
}

TEST_F(MoreAppsTest, AppsAlreadyShownAreSkippedAndThenThoseOnDisplay) {
    Start(Descriptor(1, {apps[0], apps[1], apps[2]}));
    // Set right after the load, before the descriptor has been handled, so the first choice
    // already sees it. With apps 0 and 2 listed as shown, only app 1 is left.
    BundleIdList::instance->urls = {apps[0].id, apps[2].id};
    ASSERT_TRUE(Until([&] { return Item() != nullptr; }));
    EXPECT_EQ(ItemTitle(), apps[1].title);

    // Now all three count as shown, so that list no longer separates them. The apps on display, 1
    // and 2, are then the ones to avoid, which leaves app 0.
    BundleIdList::instance->urls = {apps[0].id, apps[1].id, apps[2].id};
    BundleIdList::instance->onlyOnDisplay = {apps[1].id, apps[2].id};
    Page().updateUI(false);
    ASSERT_TRUE(Until([&] { return Item() && ItemTitle() == apps[0].title; }));
}

// Follows a click from start to end. The link, the opened page and the new choice are checked
// directly after the click, with no frame in between and the time scale at 0, so none of them may
// depend on game time passing.
TEST_F(MoreAppsTest, AClickOpensTheStorePageReportsItAndShowsAnotherApp) {
    Start(Descriptor(1, {apps[0], apps[1]}));
    ASSERT_TRUE(Until([&] { return Item() != nullptr; }));
    Settled();
    const int shown = Finalized();
    engine::Time::SetTimeScale(0);  // the game is paused
    Item()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Page().link, "https://store.example.org/store/apps/details?id=" + apps[shown].id);
    EXPECT_EQ(Opened(), std::vector<std::string>{Page().link});
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the pause is as it was";
    EXPECT_FALSE(BundleIdList::Contains(BundleIdList::instance->onlyOnDisplay, apps[shown].id));
    // The page logs "count 2" when it chooses among two apps: once for the first display and once
    // for the refresh that the click starts.
    EXPECT_EQ(world.Log().Count("count 2"), 2u) << "the refresh chose again";
    // The clock runs again before the wait for the hits. The first hit is the impression, which
    // carries the title, and the second is the click, which carries the id; a third follows after
    // the refresh.
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(Until([&] { return Screens().size() == 3; }));
    EXPECT_EQ(Screens()[1], apps[shown].id) << "the click's hit";
}

// The error is a piece of the log text that belongs to this kind of failure, so a case cannot pass
// because the download failed for some other reason.
struct TransportCase {
    const char* name;
    std::function<void(test::LocalServer&)> serve;
    const char* error;
};

class DescriptorTransportTest : public MoreAppsTest, public ::testing::WithParamInterface<TransportCase> {};

TEST_P(DescriptorTransportTest, AFailedDownloadIsAWwwErrorAndChangesNothing) {
    WriteCache("the cached descriptor");
    // Low limits keep the cases small and quick: 3000 bytes already exceed the 2000 allowed, and a
    // server that never answers is given up after 0.3 seconds. They are set before Start so that
    // they apply to the descriptor request.
    engine::WebRequests::Get().Options().maxBytes = 2000;
    engine::WebRequests::Get().Options().timeoutSeconds = 0.3;
    Start("");
    // Replaces the empty reply that Start has just registered for the same path, before the wait
    // for the error begins.
    GetParam().serve(server);
    ASSERT_TRUE(Until([&] { return Logged("MoreAppsPage: WWW error: "); }));
    EXPECT_TRUE(Logged(GetParam().error));
    EXPECT_EQ(Cache(), "the cached descriptor");
    EXPECT_EQ(Item(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptorTransportTest,
    ::testing::Values(
        TransportCase{"Missing", [](test::LocalServer& s) { s.Reply("/apps.json", "", 404); }, "HTTP 404"},
        TransportCase{"TooLarge", [](test::LocalServer& s) { s.Reply("/apps.json", std::string(3000, ' ')); },
                      "larger than the limit"},
        TransportCase{"NeverAnswers", [](test::LocalServer& s) { s.Hang("/apps.json"); }, "timed out"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IconCase {
    const char* name;
    std::function<void(test::LocalServer&)> serve;
};

class IconRefusedTest : public MoreAppsTest, public ::testing::WithParamInterface<IconCase> {};

// The descriptor has a single app, so the icon concerned is number 0 whatever the choice. A failed
// icon leaves neither a file nor an item, but the descriptor was accepted before the icon was
// requested and so remains in the cache.
TEST_P(IconRefusedTest, KeepsTheIconFileAndLeavesTheListEmptyWithoutOne) {
    Start(Descriptor(0, {apps[0]}));
    GetParam().serve(server);
    ASSERT_TRUE(Until([&] { return Logged("MoreAppsPage: Failded to load image"); }));
    EXPECT_FALSE(fs::exists(DataFile("MoreAppIcon_0.png")));
    EXPECT_EQ(Item(), nullptr);
    EXPECT_EQ(Cache(), Descriptor(0, {apps[0]})) << "the descriptor itself was good";
}

// The three cases fail at different points: no file on the server, bytes that begin like a PNG but
// cannot be decoded, and a header that declares 100000 x 100000 pixels. That last picture would
// need about 40 GB at four bytes a pixel, so it has to be refused by its declared size.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconRefusedTest,
    ::testing::Values(
        IconCase{"Missing", [](test::LocalServer& s) { s.Reply("/icons/0.png", "", 404); }},
        IconCase{"Broken", [](test::LocalServer& s) { s.Reply("/icons/0.png", "\x89PNG not really"); }},
        IconCase{"Huge",
                 [](test::LocalServer& s) { s.Reply("/icons/0.png", test::PngHeaderOnly(100000, 100000)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The title is full of path parts and ends in the name of the cache file. Files are named by fixed
// names and the app's index, so after a normal run the data folder may hold only the names listed
// here.
TEST_F(MoreAppsTest, DownloadedTextNeverNamesAFile) {
    App odd = apps[0];
    odd.title = "../../escape/../Vestrel_MoreApps.json";
    Start(Descriptor(0, {odd}));
    ASSERT_TRUE(Until([&] { return Item() != nullptr; }));
    Settled();
    const std::set<std::string> ours = {"device-id", "prefs", "Vestrel_MoreApps.json", "MoreAppIcon_0.png",
                                        "Services.yaml"};  // the last is this test's scene
    for (const auto& entry : fs::recursive_directory_iterator(world.DataDir()))
        EXPECT_TRUE(ours.count(entry.path().filename().string())) << entry.path();
    // The loop above only rejects unexpected names; this makes sure that an icon was written at
    // all.
    EXPECT_TRUE(fs::exists(DataFile("MoreAppIcon_0.png")));
}

// Having no descriptor address is an allowed setup: the page says so once in the log, and a
// refresh asked for afterwards must not add a line at error level.
TEST_F(MoreAppsTest, WithoutAnAddressNothingIsDownloadedAndTheRefreshIsQuiet) {
    Load(R"(  - name: Page
    components: [{type: MoreAppsHandler}]
    children: [{name: List, components: [{type: AppListView, itemTemplate: GP AppItem}]}]
)");
    world.Frames(2);
    Page().updateUI(false);
    world.Frames(2);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(
        Logged("MoreAppsPage: no descriptor address is set (services.descriptorUrl); nothing to download"));
    for (const auto& line : world.Log().lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(MoreAppsTest, ARefreshBeforeTheDescriptorArrivedSaysSo) {
    Start("");
    // The server never answers, so the descriptor cannot arrive between the frame and the refresh,
    // and the result does not depend on timing.
    server.Hang("/apps.json");
    world.Frames(1);
    Page().updateUI(true);
    EXPECT_TRUE(Logged("MoreAppsPage: desciptor is NULL"));
}

// Only a child named "Scroll View AppItem(Clone)" marks a list as loaded. It may be inactive and
// is then switched on, which the lookup by path confirms. A "GP AppItem(Clone)" does not count,
// and a list without an item has its flag set back to false even if it was true before.
TEST(ScrollViewAdd, AnIconOrPosterItemMarksTheListLoaded) {
    test::TestWorld world;
    world.LoadSceneText(R"yaml(scene: Lists
objects:
  - name: List
    components: [{type: ScrollViewAdd}]
    children: [{name: "Scroll View AppItem(Clone)", active: false}]
  - name: Other
    components: [{type: ScrollViewAdd}]
    children: [{name: "GP AppItem(Clone)"}]
  - {name: Empty, components: [{type: ScrollViewAdd}]}
)yaml");
    GameObject::Find("Empty")->GetComponent<ScrollViewAdd>()->AdLoaded = true;  // its item has just gone
    world.Frames(1);
    EXPECT_TRUE(GameObject::Find("List")->GetComponent<ScrollViewAdd>()->AdLoaded);
    EXPECT_TRUE(GameObject::Find("List/Scroll View AppItem(Clone)"));
    EXPECT_FALSE(GameObject::Find("Other")->GetComponent<ScrollViewAdd>()->AdLoaded);
    EXPECT_FALSE(GameObject::Find("Empty")->GetComponent<ScrollViewAdd>()->AdLoaded);
}

}  // namespace
