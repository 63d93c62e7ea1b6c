/*
 * Checks what moves or sounds around a scene load: the dots of the loading indicator, the randomly
 * drawn background and the menu music that outlives its scene. Indicator() writes a scene in which
 * each dot's tween pings its own probe on completion, so the tests learn from ping counts which
 * dots have finished and when. The background tests switch the object off and on to get a new
 * picture, and the music test really changes scenes.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/frontend/LoadingTest.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;

// Five dots whose "Loading" tween pings a probe of its own when it has played.
std::string Indicator() {
    std::string refs, dots, probes;
    for (int i = 1; i <= 5; ++i) {
        // The separator goes before the second and later entries only, since the pieces end up
        // inside one bracketed list.
        refs += fmt::format("{}{{ref: dots/Dot {}, component: Tween}}", i > 1 ? ", " : "", i);
        // autoPlay is off, so a dot plays only when LoadingTest starts it, and a ping from played3
        // can come only from Dot 3.
        dots += fmt::format(R"(      - name: Dot {0}
        components:
          - {{type: Tween, id: Loading, kind: Scale, to: [2, 2, 2], duration: 0.05, autoPlay: false,
             onComplete: [{{target: played{0}, call: Test.Probe.Ping}}]}}
)",
                            i);
        probes +=
            fmt::format("  - {{name: Played {0}, id: played{0}, components: [{{type: Test.Probe}}]}}\n", i);
    }
    return "scene: Loading\nobjects:\n  - name: Indicator\n    components:\n      - {type: LoadingTest, "
           "AnimationSprites: [" +
           refs + "]}\n  - name: Dots\n    id: dots\n    children:\n" + dots + probes;
}

TEST(LoadingIndicator, PlaysEachSpriteOnceOneEveryTenthOfASecond) {
    // The scene text names Test.Probe, so the type is registered before that text is loaded.
    test::Probe::EnsureRegistered();
    test::TestWorld world;
    world.LoadSceneText(Indicator(), "Loading");
    auto played = [] {
        int count = 0;
        for (int i = 1; i <= 5; ++i)
            count += GameObject::Find(fmt::format("Played {}", i))->GetComponent<test::Probe>()->pings;
        return count;
    };
    world.World().RunSeconds(0.26);
    EXPECT_EQ(played(), 3);  // started at 0, 0.1 and 0.2 s; each plays for 0.05 s
    // At 0.56 s the last dot, started at 0.4 s and done at 0.45 s, has finished too.
    world.World().RunSeconds(0.3);
    EXPECT_EQ(played(), 5);
    // A total of five could also be one dot played twice and another left out, so the dots are
    // checked singly as well.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(GameObject::Find(fmt::format("Played {}", i))->GetComponent<test::Probe>()->pings, 1) << i;
    // A further second shows that the sequence does not begin again.
    world.World().RunSeconds(1);
    EXPECT_EQ(played(), 5);
    EXPECT_TRUE(engine::FindObjectOfType<LoadingTest>()->_originalList.empty());
}

TEST(LoadingIndicator, TheOrderIsRandom) {
    test::Probe::EnsureRegistered();
    std::set<std::string> firsts;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // The seed is fixed for each round, so the twelve orders are the same in every run of the
        // test.
        test::TestWorld world({}, seed);
        world.LoadSceneText(Indicator(), "Loading");
        // At 0.06 s only the first dot is done; the second starts at 0.1 s and ends at 0.15 s.
        world.World().RunSeconds(0.06);
        for (int i = 1; i <= 5; ++i)
            if (GameObject::Find(fmt::format("Played {}", i))->GetComponent<test::Probe>()->pings == 1)
                firsts.insert(std::to_string(i));
    }
    // A fixed order would leave a single entry in the set.
    EXPECT_GE(firsts.size(), 3u);
}

TEST(RandomBackground, EachShowingDrawsOneOfItsPictures) {
    test::TestWorld world;
    world.LoadSceneText(R"(scene: Bg
objects:
  - name: Back
    components:
      - type: Image
      - type: RandomBG
        LoadingBgs: [{asset: ui/bg_meadow}, {asset: ui/bg_sky}, {asset: ui/bg_sunset}]
)",
                        "Bg");
    GameObject* back = GameObject::Find("Back");
    std::set<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        // Switching the object on again is what makes RandomBG draw. With three equally likely
        // pictures, 40 draws miss one of them less than once in a million runs.
        back->SetActive(false);
        back->SetActive(true);
        shown.insert(back->GetComponent<engine::Image>()->sprite->AssetPath());
    }
    EXPECT_EQ(shown, (std::set<std::string>{"ui/bg_meadow", "ui/bg_sky", "ui/bg_sunset"}));
}

TEST(RandomBackground, WithoutPicturesItWarnsAndLeavesTheImage) {
    test::TestWorld world;
    world.LoadSceneText(
        "scene: Bg\nobjects:\n  - {name: Back, components: [{type: Image, sprite: {asset: ui/white}}, {type: "
        "RandomBG}]}\n",
        "Bg");
    EXPECT_TRUE(world.Log().Contains("RandomBG needs an Image and at least one of LoadingBgs"));
    EXPECT_EQ(GameObject::Find("Back")->GetComponent<engine::Image>()->sprite->AssetPath(), "ui/white");
}

TEST(MenuMusic, SurvivesSceneLoads) {
    test::ContentWorld w;
    w.Build({{"First",
              "scene: First\nobjects:\n  - {name: Music, tag: BGM, components: [{type: AudioSource}, {type: "
              "BGM}]}\n"},
             {"Second", ""}});
    w.Start("First");
    w.World().Frames(1);
    // The second scene is empty, so a BGM object found after the switch can only be the one from
    // the first.
    engine::SceneManager::Get().LoadScene("Second");
    w.World().Frames(2);
    EXPECT_EQ(w.Active(), "Second");
    EXPECT_NE(GameObject::FindWithTag("BGM"), nullptr);
}

}  // namespace
