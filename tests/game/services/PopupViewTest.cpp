/*
 * Loads a pop-up view next to an analytics object and checks which pop-up it raises, when, and
 * what each answer leaves behind in the log, the preferences and the opened links. Nobody presses
 * a button here: the answer comes from a platform setting and takes effect some simulated time
 * later. Settings and preferences are therefore written before the scene is loaded or the pop-up
 * raised. The tests then run the world's clock past the moment in question and read the pop-up now
 * showing.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/NativePopups.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/services/PopupView.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using engine::NativePopups;
using engine::PopupKind;
using engine::Prefs;
using engine::Settings;

class PopupViewTest : public test::ServicesTest {
  protected:
    PopupViewTest() {
        // Answers take half a simulated second, so the tests below run 0.6 s to be past one.
        Settings::Set("platform.popups.answerSeconds", "0.5");
        // No answer by default, so the request stays up to be looked at; the answer tests put
        // their own value here before loading.
        Settings::Set("platform.popups.rateUs", "none");
        Settings::Set("platform.reachable", "true");
    }
    void Start() {
        Load(
            "  - {name: Analytics, components: [{type: GoogleAnalytics}]}\n"
            "  - {name: Popups, components: [{type: PopupView}]}\n");
    }
    const engine::Popup* Shown() const { return NativePopups::Get().Current(); }
};

struct RateUsCase {
    const char* name;
    int pop, mgru;
    bool asked;
};

class RateUsRequestTest : public PopupViewTest, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(RateUsRequestTest, ComesTwoSecondsAfterStartOnlyOnceTheMenuWasLeftAndNotStopped) {
    Prefs::SetInt("POP", GetParam().pop);
    Prefs::SetInt("MGRU", GetParam().mgru);
    Start();
    // 1.9 s and then 0.2 s more stand on either side of the two-second mark: nothing may show at
    // 1.9, and the request must be there at 2.1.
    Run(1.9);
    EXPECT_EQ(Shown(), nullptr);
    Run(0.2);
    if (!GetParam().asked) {
        EXPECT_EQ(Shown(), nullptr);
        return;
    }
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->kind, PopupKind::RateUs);
    EXPECT_EQ(Shown()->title, "Like this game?");
    EXPECT_EQ(Shown()->message, "Please take a moment to rate it. Thanks for your support!");
    EXPECT_EQ(Shown()->buttons, (std::vector<std::string>{"Rate Now", "Later", ""}));
    EXPECT_EQ(Shown()->appLink, "https://store.example.org/store/apps/details?id=org.example.fernwhist");
    // The hit travels over a real local connection, so its arrival takes wall time and has to be
    // waited for rather than read at once.
    ASSERT_TRUE(Until([&] { return Screens().size() == 1; }));
    EXPECT_EQ(Screens(), std::vector<std::string>{"RUR"});
}

INSTANTIATE_TEST_SUITE_P(Cases, RateUsRequestTest,
                         ::testing::Values(RateUsCase{"MenuNotLeft", 0, 0, false},
                                           RateUsCase{"MenuNotLeftAndStopped", 0, 1, false},
                                           RateUsCase{"MenuLeft", 1, 0, true},
                                           RateUsCase{"Stopped", 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* answer;
    const char* line;
    int mgru;     ///< "MGRU" afterwards
    bool opened;  ///< the store page was opened
};

class RateUsAnswerLogTest : public PopupViewTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RateUsAnswerLogTest, EachAnswerIsLoggedAndOnlyRatingOrDecliningStopsTheRequests) {
    Settings::Set("platform.popups.rateUs", GetParam().answer);
    Prefs::SetInt("POP", 1);
    Start();
    // Two seconds to the request, half a second to the answer, and 0.2 s to spare.
    Run(2.7);
    EXPECT_TRUE(Logged(GetParam().line));
    EXPECT_EQ(Prefs::GetInt("MGRU"), GetParam().mgru);
    EXPECT_EQ(Opened().size(), GetParam().opened ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RateUsAnswerLogTest,
                         ::testing::Values(AnswerCase{"rated", "Rate Button pressed", 1, true},
                                           AnswerCase{"remind", "Remind Button pressed", 0, false},
                                           AnswerCase{"declined", "Declined Button pressed", 1, false}),
                         [](const auto& info) { return std::string(info.param.answer); });

TEST_F(PopupViewTest, OfflineAtStartShowsTheMessageAtTheFirstFrameAndNeverAgainInThisRun) {
    Settings::Set("platform.reachable", "false");
    Settings::Set("platform.popups.message", "ok");
    Start();
    world.Frames(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->title, "No Internet!");
    EXPECT_EQ(Shown()->message, "Please connect to internet and try again.");
    EXPECT_EQ(Shown()->buttons, std::vector<std::string>{"Retry"});
    Run(0.6);
    EXPECT_TRUE(Logged("Ok button Clicked"));
    Settings::Set("platform.reachable", "true");
    // Going back online for two frames makes the next loss of the network a new one, which still
    // must not bring the message back.
    world.Frames(2);
    Settings::Set("platform.reachable", "false");
    Start();  // even a new screen with its own pop-up view
    world.Frames(2);
    EXPECT_EQ(Shown(), nullptr);
    // The log spans both loads, so one entry proves that the second view stayed silent too.
    EXPECT_EQ(world.Log().Count("NativePopups.ShowMessage"), 1u);
}

TEST_F(PopupViewTest, TheDialogsAnswersAreLogged) {
    Start();
    world.Frames(1);
    for (const char* answer : {"yes", "no"}) {
        Settings::Set("platform.popups.dialog", answer);
        engine::GameObject::Find("Popups")->GetComponent<PopupView>()->OnDialogPopUp();
        Run(0.6);
    }
    EXPECT_TRUE(Logged("Yes button pressed"));
    EXPECT_TRUE(Logged("No button pressed"));
}

}  // namespace
