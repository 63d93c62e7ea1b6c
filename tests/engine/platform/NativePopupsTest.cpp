/*
 * Puts pop-ups through both of their ways to an answer: without a window the settings answer after
 * a delay, and in a window the drawn buttons do. The fixture shortens that delay to half a second
 * and registers a completion handler for three kinds of pop-up, and the handlers append to one
 * shared list of kind and state pairs. A test sets its answer first, shows the pop-up, lets the
 * world's time run and then compares the list, so both the number of answers and their order are
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativePopups.h"
#include "engine/platform/RunRecord.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::NativePopups;
using engine::PopupKind;
using engine::PopupState;
using engine::Settings;

class NativePopupsTest : public test::ProbeTest {
  protected:
    NativePopupsTest() {
        // The run times in the tests are chosen around this half second: 0.4 s must be too short
        // for an answer and 0.6 s long enough. Changing it means changing them too.
        Settings::Set("platform.popups.answerSeconds", "0.5");
        // The handler takes the kind by value because it runs long after the loop variable is
        // gone. It reaches the list through the fixture, which is why the list is a member and not
        // a local.
        for (PopupKind kind : {PopupKind::Message, PopupKind::Dialog, PopupKind::RateUs})
            NativePopups::Get().AddCompletionHandler(kind, nullptr, [this, kind](PopupState s) {
                answers.push_back({kind, s});
            });
    }
    std::vector<std::pair<PopupKind, PopupState>> answers;
};

struct AnswerCase {
    const char* setting;
    PopupState state;
};

class RateUsAnswerTest : public NativePopupsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RateUsAnswerTest, HeadlessRunsAnswerFromTheSettingAndOnlyRatedOpensTheLink) {
    Settings::Set("platform.popups.rateUs", GetParam().setting);
    NativePopups::ShowRateUs("Like this game?", "Rate it", "Rate Now", "Later", "",
                             "market://details?id=org.a");
    world.RunSeconds(0.4);
    EXPECT_TRUE(answers.empty());
    // 0.4 s and 0.2 s add up to 0.6 s, just past the delay of 0.5 s, so the answer has to fall
    // inside this second stretch.
    world.RunSeconds(0.2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].second, GetParam().state);
    EXPECT_EQ(world.Service<engine::RunRecord>().opened.size(),
              GetParam().state == PopupState::RATED ? 1u : 0u);
    EXPECT_EQ(NativePopups::Get().Current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, RateUsAnswerTest,
                         ::testing::Values(AnswerCase{"rated", PopupState::RATED},
                                           AnswerCase{"remind", PopupState::REMIND},
                                           AnswerCase{"declined", PopupState::DECLINED},
                                           AnswerCase{"closed", PopupState::CLOSED}),
                         [](const auto& info) { return std::string(info.param.setting); });

TEST_F(NativePopupsTest, PopupsAreModalAndAnsweredInTurn) {
    Settings::Set("platform.popups.message", "ok");
    Settings::Set("platform.popups.dialog", "yes");
    NativePopups::ShowMessage("No Internet!", "Please connect", "Retry");
    NativePopups::ShowDialog("Sure?", "Really?", "Yes", "No");
    ASSERT_NE(NativePopups::Get().Current(), nullptr);
    EXPECT_EQ(NativePopups::Get().Current()->kind, PopupKind::Message);
    // One delay fits into 0.6 s but two do not. Had both pop-ups started counting when they were
    // shown, both would be answered by now and the size check below would find two.
    world.RunSeconds(0.6);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(NativePopups::Get().Current()->kind, PopupKind::Dialog) << "the second waited its turn";
    world.RunSeconds(0.6);
    EXPECT_EQ(answers, (std::vector<std::pair<PopupKind, PopupState>>{{PopupKind::Message, PopupState::OK},
                                                                      {PopupKind::Dialog, PopupState::YES}}));
    EXPECT_TRUE(
        tw.Log().Contains("NativePopups.ShowMessage(\"No Internet!\", \"Please connect\", \"Retry\")"));
    EXPECT_TRUE(tw.Log().Contains("NativePopups: dialog answered YES"));
}

TEST_F(NativePopupsTest, NoneLeavesThePopupOpenAndAMisspeltAnswerWarns) {
    Settings::Set("platform.popups.dialog", "none");
    NativePopups::ShowDialog("Sure?", "Really?", "Yes", "No");
    // Two seconds is four times the delay, so an answer that is merely late would show up here.
    world.RunSeconds(2);
    EXPECT_TRUE(answers.empty());
    NativePopups::Get().Close();
    Settings::Set("platform.popups.dialog", "maybe");
    NativePopups::ShowDialog("Sure?", "Really?", "Yes", "No");
    world.RunSeconds(1);
    // The closed pop-up gave one answer and the misspelt setting adds none, although a full second
    // has passed.
    EXPECT_EQ(answers.size(), 1u) << "only the close";
    EXPECT_TRUE(
        tw.Log().Contains("Setting platform.popups.dialog: \"maybe\" is no answer to a dialog pop-up"));
}

TEST_F(NativePopupsTest, InAWindowThePopupIsDrawnAndAnsweredByItsButtons) {
    // This must come before the pop-up is shown, since it decides whether settings or buttons give
    // the answer.
    engine::Application::SetInteractive(true);
    Settings::Set("platform.opener", "true");
    NativePopups::ShowRateUs("Like this game?", "Please rate it", "Rate Now", "Later", "",
                             "https://example.org/a");
    world.RunSeconds(2);
    EXPECT_TRUE(answers.empty()) << "the settings do not answer in a window";
    // The pop-up is made of ordinary game objects, and each button's object carries its label as
    // its name, so it is found by path.
    engine::GameObject* later = engine::GameObject::Find("NativePopup/Panel/Later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(engine::GameObject::Find("NativePopup/Panel/Title")->GetComponent<engine::TextField>()->text,
              "Like this game?");
    EXPECT_NE(engine::GameObject::Find("NativePopup/Panel/Rate Now"), nullptr);
    later->GetComponent<engine::Button>()->onClick.Invoke();
    world.Frame();
    EXPECT_EQ(answers,
              (std::vector<std::pair<PopupKind, PopupState>>{{PopupKind::RateUs, PopupState::REMIND}}));
    EXPECT_EQ(engine::GameObject::Find("NativePopup"), nullptr);
}

}  // namespace
