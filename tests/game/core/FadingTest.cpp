/*
 * Checks how the screen cover fades, along with a timed cover-and-uncover call and an image that
 * fills up. A full fade through `DoFading` also switches touch blocking and runs an end list,
 * while `DoFadeIn` and `DoFadeOut` only show the cover and move its opacity. The end list is wired
 * to a probe, so its pings count the full fades that finished. Time advances in whole frames, so
 * opacities in mid-fade are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGroup.h"
#include "game/core/FadeCall.h"
#include "game/core/Fading.h"
#include "game/core/GameManager.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;
using Lume::Fading;
using Lume::FadingMode;

// `fadingFields` is pasted straight into the Fading component, so each of its lines needs eight
// spaces of indentation and a closing line break.
std::string Scene(const std::string& fadingFields, bool withGameManager = false) {
    return "scene: Fades\nobjects:\n" + (withGameManager ? test::CoreObjects() : std::string()) +
           R"(  - {name: Ended, id: ended, components: [{type: Test.Probe}]}
  - name: Fading
    components:
      - type: Lume.Fading
        Fader: {ref: cover, component: UIGroup}
        OnFadeEnd: [{target: ended, call: Test.Probe.Ping}]
)" + fadingFields +
           R"(  - name: Cover
    id: cover
    active: false
    components:
      - {type: UIGroup, alpha: 0, blocksRaycasts: false}
  - name: Story
    components: [{type: FadeCall}]
  - name: Bar
    components:
      - {type: Image, fillAmount: 0}
      - {type: FillImage, image: {ref: bar, component: Image}, FillAmount: 0.5, Speed: 1}
    id: bar
)";
}

struct FadingTest : ::testing::Test {
    // The probe type has to be registered before a scene that names Test.Probe is loaded.
    FadingTest() { test::Probe::EnsureRegistered(); }
    // The default scene has no GameManager to run the start-up list, so the Fading is told to
    // initialise itself.
    void Load(const std::string& fadingFields = "        InitFromGameManager: false\n",
              bool withGameManager = false) {
        world.LoadSceneText(Scene(fadingFields, withGameManager), "Fades");
        fading = Fading::Instance();
        group = fading->Fader.Get();
    }
    void Run(double seconds) { world.World().RunSeconds(seconds); }
    int Ends() const { return GameObject::Find("Ended")->GetComponent<test::Probe>()->pings; }

    test::TestWorld world;
    Fading* fading = nullptr;
    engine::UIGroup* group = nullptr;
};

TEST_F(FadingTest, AFullFadeBlocksTouchesUntilItReachesItsTargetThenRunsTheEndListOnce) {
    Load();
    world.Frames(1);
    // At a speed of 2 per second, 0.25 s gives an opacity of 0.5 and the target is reached after
    // 0.5 s, before the check at 0.55 s.
    fading->DoFading(FadingMode::FadeIn, 2, 0);
    EXPECT_TRUE(group->gameObject()->ActiveSelf());
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(group->blocksRaycasts);
    Run(0.25);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    Run(0.3);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(Ends(), 1);
    // A further second shows that the end list does not run again while the cover rests at its
    // target.
    Run(1);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(FadingTest, FadeOutOnLoadStartsCoveredAndClearsAfterASecond) {
    struct Case {
        const char* fields;
        bool withGameManager;
    };
    // The second case leaves InitFromGameManager at its default and adds the core objects, so the
    // same fade must come out of either start-up path.
    for (const Case& c : {Case{"        InitFromGameManager: false\n        FadeOutOnLoad: true\n", false},
                          Case{"        FadeOutOnLoad: true\n", true}}) {
        SCOPED_TRACE(c.withGameManager ? "from GameManager's start-up" : "from its own start");
        Load(c.fields, c.withGameManager);
        world.Frames(1);
        EXPECT_EQ(group->alpha, 1);
        EXPECT_TRUE(group->blocksRaycasts);
        // The cover holds for one second and then clears at 1 per second: still 1 at 0.95 s, about
        // 0.5 at 1.5 s and 0 by 2.1 s.
        Run(0.95);
        EXPECT_EQ(group->alpha, 1);
        Run(0.55);
        EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
        Run(0.6);
        EXPECT_EQ(group->alpha, 0);
        EXPECT_EQ(Ends(), 1);
    }
}

TEST_F(FadingTest, WithoutFadeOutOnLoadNothingFadesAtStart) {
    Load();
    // Three seconds is longer than the whole hold and fade of the load case, so a fade started by
    // mistake would have reached the end list.
    Run(3);
    EXPECT_FALSE(group->gameObject()->ActiveSelf());
    EXPECT_EQ(Ends(), 0);
}

TEST_F(FadingTest, ANewFullFadeAbandonsTheOneUnderWayAndStartsFromItsOwnOpacity) {
    Load();
    world.Frames(1);
    fading->DoFading(FadingMode::FadeIn, 1, 0);
    // The opacity is about 0.3 here, yet the new fade out starts from 1 at once. Only one ping is
    // expected at the end, because the abandoned fade never runs the end list.
    Run(0.3);
    fading->DoFading(FadingMode::FadeOut, 1, 0);
    EXPECT_EQ(group->alpha, 1);
    Run(1.2);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(FadingTest, TheSimpleCoverAndUncoverLeaveBlockingTheEndListAndTheCoverAlone) {
    Load();
    world.Frames(1);
    fading->DoFadeIn(2);
    EXPECT_TRUE(group->gameObject()->ActiveSelf());
    EXPECT_EQ(group->alpha, 0);
    Run(0.25);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    Run(0.35);
    EXPECT_NEAR(group->alpha, 1, 1e-5);
    // Unlike a full fade, this one never turned blocking on, so the flag keeps the value from the
    // scene. The cover also stays active after it has become transparent.
    EXPECT_FALSE(group->blocksRaycasts);
    fading->DoFadeOut(2);
    EXPECT_EQ(group->alpha, 1);
    Run(0.6);
    EXPECT_NEAR(group->alpha, 0, 1e-5);
    EXPECT_TRUE(group->gameObject()->ActiveSelf());
    EXPECT_EQ(Ends(), 0);
}

TEST_F(FadingTest, FadeCallCoversDuringItsWaitAndUncoversWhenTheWaitEnds) {
    Load();
    world.Frames(1);
    // One second of covering is followed by one of uncovering: about 0.5 at 0.5 s, nearly 1 at
    // 1.02 s just past the turn, 0.5 again at 1.52 s and 0 by 2.12 s.
    GameObject::Find("Story")->GetComponent<FadeCall>()->Fade(1);
    Run(0.5);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    Run(0.52);
    EXPECT_NEAR(group->alpha, 1, 0.05f);
    Run(0.5);
    EXPECT_NEAR(group->alpha, 0.5f, 0.07f);
    Run(0.6);
    EXPECT_NEAR(group->alpha, 0, 1e-5);
}

TEST_F(FadingTest, FillImageFillsAtItsRateAndHoldsFull) {
    Load();
    auto* image = GameObject::Find("Bar")->GetComponent<engine::Image>();
    // The rate is 0.5 per second, so the image is half full after 1 s. By 3 s it would be at 1.5
    // and is held at 1.
    Run(1);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.05f);
    Run(2);
    EXPECT_EQ(image->FillAmount(), 1);
    Run(1);
    EXPECT_EQ(image->FillAmount(), 1);
}

// Needs its own scene, since the fixture's always wires a Fader. Two fades are asked for, one by
// FadeOutOnLoad and one by `DoFadeIn`, and each must leave its message.
TEST(FadingWithoutFader, FadesSayWhatIsMissing) {
    test::TestWorld world;
    world.LoadSceneText(R"(scene: Bare
objects:
  - {name: Fading, components: [{type: Lume.Fading, InitFromGameManager: false, FadeOutOnLoad: true}]}
  - {name: Bar, components: [{type: FillImage}]}
)",
                        "Bare");
    world.Frames(2);
    Fading::Instance()->DoFadeIn(1);
    EXPECT_EQ(world.Log().Count("Fading needs a Fader"), 2u);
    EXPECT_TRUE(world.Log().Contains("FillImage needs an image"));
}

TEST(FadeCallWithoutFading, SaysSo) {
    test::TestWorld world;
    world.LoadSceneText("scene: Bare\nobjects:\n  - {name: Story, components: [{type: FadeCall}]}\n", "Bare");
    GameObject::Find("Story")->GetComponent<FadeCall>()->Fade(1);
    // The message is looked for after two frames, so it may come from the call itself or from a
    // later step.
    world.Frames(2);
    EXPECT_TRUE(world.Log().Contains("FadeCall needs a Fading"));
}

}  // namespace
