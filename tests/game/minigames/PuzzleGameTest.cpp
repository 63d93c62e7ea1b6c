/*
 * Checks how Sing::gm() provides the one PuzzleGame interval and how that interval expires and
 * restarts. The Sing tests ask for it with none in the scene, with several, and after the held one
 * was destroyed; in each case the object ends up named "PuzzleGame". IntervalTest loads an
 * interval with a delay of 2 s, obtains it through Sing::gm(), and then lets time run or loads
 * scenes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/minigames/PuzzleGame.h"
#include "game/minigames/Sing.h"
#include "tests/TestSupport.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;

TEST(Sing, MakesTheIntervalFromItsTemplateWhenNoSceneHasOne) {
    test::TestWorld world;
    world.LoadSceneText("scene: Empty\nobjects: []\n", "Empty");
    PuzzleGame* interval = Sing::gm();
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->gameObject()->Name(), "PuzzleGame");
    EXPECT_EQ(interval->gameObject()->GetScene(), world.World().PersistentScene());
    // Nothing in the empty scene sets this name, so it shows that the template was used; the bare
    // interval of the next test has it empty.
    EXPECT_EQ(interval->loadedLevelNameForAd, "MainMenu");
    EXPECT_EQ(Sing::gm(), interval);
}

TEST(Sing, WithoutATemplateCreatesABareInterval) {
    test::ContentWorld w;
    w.Build({{"Empty", ""}});
    w.Start("Empty");
    PuzzleGame* interval = Sing::gm();
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->gameObject()->Name(), "PuzzleGame");
    EXPECT_TRUE(interval->loadedLevelNameForAd.empty());
    EXPECT_EQ(interval->gameObject()->GetScene(), w.World().World().PersistentScene());
}

// adDelay tells the candidates apart: 10 means the one on One was kept. Three carries two of them,
// so removal must cope with a pair on the same object.
TEST(Sing, KeepsTheFirstOfSeveralAndRemovesTheOthers) {
    test::TestWorld world;
    world.LoadSceneText(R"(scene: Many
objects:
  - {name: One, components: [{type: PuzzleGame, adDelay: 10}]}
  - {name: Two, components: [{type: PuzzleGame, adDelay: 20}]}
  - {name: Three, components: [{type: PuzzleGame, adDelay: 30}, {type: PuzzleGame, adDelay: 40}]}
)",
                        "Many");
    PuzzleGame* interval = Sing::gm();
    EXPECT_EQ(interval->adDelay, 10);
    EXPECT_EQ(interval->gameObject()->Name(), "PuzzleGame");
    // The extra objects are gone only after a frame has run, so the counts wait for it.
    world.Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<PuzzleGame>().size(), 1u);
    EXPECT_FALSE(GameObject::Find("Two"));
    EXPECT_FALSE(GameObject::Find("Three"));
}

TEST(Sing, SetsUpAgainOnceTheIntervalItHeldIsGone) {
    test::TestWorld world;
    world.LoadSceneText("scene: Empty\nobjects: []\n", "Empty");
    PuzzleGame* first = Sing::gm();
    engine::Object::Destroy(first->gameObject());
    // After this frame the object is destroyed, and the next call must not hand out the interval
    // it held before.
    world.Frames(1);
    PuzzleGame* second = Sing::gm();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->Name(), "PuzzleGame");
}

struct IntervalTest : ::testing::Test {
    IntervalTest() {
        w.Build({{"Start",
                  "scene: Start\nobjects:\n  - {name: Interval, components: [{type: PuzzleGame, "
                  "loadedLevelNameForAd: Quiz, adDelay: 2}]}\n"},
                 {"Quiz", ""},
                 {"Other", ""}});
        w.Start("Start");
        w.World().Frames(1);
        interval = Sing::gm();
    }
    // The tests go on using `interval` after this, so it has to outlive the Start scene it was
    // loaded with.
    void Load(const char* scene) {
        engine::SceneManager::Get().LoadScene(scene);
        w.World().Frames(1);
    }

    test::ContentWorld w;
    PuzzleGame* interval = nullptr;
};

TEST_F(IntervalTest, ExpiresAfterItsDelayInRealTime) {
    EXPECT_FALSE(interval->isTimeUp());
    // With a delay of 2 s, 1.9 s is still short of it and the further 0.2 s brings the total to
    // 2.1.
    w.Run(1.9);
    EXPECT_FALSE(interval->isTimeUp());
    w.Run(0.2);
    EXPECT_TRUE(interval->isTimeUp());
    interval->ResetTime();
    EXPECT_FALSE(interval->isTimeUp());
}

TEST_F(IntervalTest, LoadingItsSceneRestartsItOnlyOnceExpired) {
    const float first = interval->curTimePlusDelay;
    Load("Quiz");
    EXPECT_EQ(interval->curTimePlusDelay, first);  // not expired yet
    // Past the delay, loading Other must leave the interval expired; only Quiz, the scene in its
    // loadedLevelNameForAd, restarts it.
    w.Run(2.5);
    Load("Other");
    EXPECT_TRUE(interval->isTimeUp());
    Load("Quiz");
    EXPECT_FALSE(interval->isTimeUp());
    EXPECT_GT(interval->curTimePlusDelay, first);
}

}  // namespace
