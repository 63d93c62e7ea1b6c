// The alphabet, word and animal cards, and the letter stepping they share with every game.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/RunRecord.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "game/minigames/AlphabetLetters.h"
#include "game/minigames/AlphabetPhonic.h"
#include "game/minigames/AnimalsChanel.h"
#include "tests/TestSupport.h"
#include "tests/game/core/MissionTestScenes.h"
#include "tests/game/minigames/LearningTestSupport.h"

namespace {

using engine::GameObject;

// Gives the 26 names from prefix_a to prefix_z, the same pattern ClipList uses for its assets, so
// the two must change together.
std::vector<std::string> LetterClips(const char* prefix) {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c) names.push_back(fmt::format("{}_{}", prefix, c));
    return names;
}

// Writes a YAML list of the first recordings: a count of 2 with the prefix upper gives [{asset:
// learn/upper_a}, {asset: learn/upper_b}], and 0 gives an empty list. The cast is needed because
// 'a' + i is an int and would be printed as a number. A count above 26 would run past z.
std::string ClipList(const char* prefix, int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += fmt::format("{}{{asset: learn/{}_{}}}", i ? ", " : "", prefix, static_cast<char>('a' + i));
    return "[" + list + "]";
}

// The alphabet cards with `sounds` letters' recordings; OnComplete is listened to by the test.
std::string LettersScene(int sounds = 26) {
    // Doubled braces come out as single ones in the YAML. The only real placeholders are the two
    // sound lists, filled in the order upper, lower.
    return fmt::format(R"(scene: Test
objects:
  - name: Canvas
    components: [{{type: UILayer}}]
    children:
      - name: Letters
        id: letters
        components:
          - type: AlphabetLetters
            upperCase: {{ref: letters/Upper, component: Image}}
            lowerCase: {{ref: letters/Lower, component: Image}}
            UppercaseSound: {}
            LowercaseSound: {}
          - {{type: AudioSource, playOnAwake: false}}
        children:
          - name: Upper
            components: [{{type: UIRect}}, {{type: Image}}, {{type: AnimationController, controller: {{asset: anim/card}}}}]
            children: [{{name: Text, components: [{{type: UIRect}}, {{type: TextField}}]}}]
          - name: Lower
            components: [{{type: UIRect}}, {{type: Image}}, {{type: AnimationController, controller: {{asset: anim/card}}}}]
            children: [{{name: Text, components: [{{type: UIRect}}, {{type: TextField}}]}}]
)",
                       ClipList("upper", sounds), ClipList("lower", sounds));
}

struct AlphabetLettersTest : ::testing::Test {
    // All 26 clips are registered whatever the argument, so a small count shortens only the
    // component's lists and never leaves a listed asset missing. The listener is added after the
    // first frame, so completions counts only what the test's own clicks cause.
    void Load(int sounds = 26) {
        test::ResetLearningState();
        test::AddLearnClips(LetterClips("upper"));
        test::AddLearnClips(LetterClips("lower"));
        world.LoadSceneText(LettersScene(sounds));
        world.Frames(1);
        cards = engine::FindObjectOfType<AlphabetLetters>();
        cards->OnComplete.AddListener([this] { ++completions; });
    }
    // Joins the capital's text and the small letter's, so the card of B reads as "Bb" and one
    // comparison covers both halves.
    static std::string Shown() {
        return GameObject::Find("Canvas/Letters/Upper/Text")->GetComponent<engine::TextField>()->text +
               GameObject::Find("Canvas/Letters/Lower/Text")->GetComponent<engine::TextField>()->text;
    }

    test::TestWorld world;
    AlphabetLetters* cards = nullptr;
    int completions = 0;
};

TEST_F(AlphabetLettersTest, StepsWrapFromAToZAndCompleteOncePerNextOnZ) {
    Load();
    struct Case {
        int from;
        bool next;
        const char* shown;
        int completions;
    };
    // Index 0 is A and 25 is Z. Previous on A wraps round to Z, but next on Z stays there and
    // completes; arriving at Z from 24 does not complete yet.
    const Case cases[] = {
        {0, false, "Zz", 0}, {0, true, "Bb", 0},   {24, true, "Zz", 0},
        {25, true, "Zz", 1}, {25, false, "Yy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("from {} {}", c.from, c.next ? "next" : "previous"));
        // The index is static and shared, so each case sets it directly and the click steps from
        // there, whatever card was shown before.
        GameParent::alphabetIndex = c.from;
        completions = 0;
        c.next ? cards->OnNextButtonClick() : cards->OnPrevButtonClick();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(completions, c.completions);
    }
    GameParent::alphabetIndex = 25;
    completions = 0;
    for (int press = 0; press < 3; ++press) cards->OnNextButtonClick();
    EXPECT_EQ(completions, 3) << "every next on Z completes again";
    EXPECT_EQ(Shown(), "Zz");
}

TEST_F(AlphabetLettersTest, TheCapitalIsSpokenAfterAMomentAndTheSmallLetterASecondLater) {
    Load();
    // Two seconds outlast the 1.15 second schedule checked below, so speech started by the opening
    // card is over before the click.
    world.World().RunSeconds(2);
    const double shown = engine::Time::GameTime();
    cards->OnNextButtonClick();
    // The run has to reach past 1.15 seconds after the click, when the small letter is due. The
    // times are compared with the moment of the click, and 0.02 leaves room for about one frame.
    world.World().RunSeconds(1.5);
    ASSERT_EQ(test::TimesPlayed("upper_b"), 1);
    ASSERT_EQ(test::TimesPlayed("lower_b"), 1);
    EXPECT_NEAR(test::PlayTimes("upper_b")[0] - shown, 0.15, 0.02);
    EXPECT_NEAR(test::PlayTimes("lower_b")[0] - shown, 1.15, 0.02);
    EXPECT_EQ(Shown(), "Bb");
}

TEST_F(AlphabetLettersTest, ALetterWithoutARecordingIsShownWithAWarning) {
    // The lists hold A and B only, so two steps lead to C, index 2, the first letter without an
    // entry.
    Load(2);
    cards->OnNextButtonClick();
    cards->OnNextButtonClick();
    world.World().RunSeconds(1.5);
    EXPECT_EQ(Shown(), "Cc");
    EXPECT_TRUE(world.Log().Contains("UppercaseSound has no entry for C (2 entries)"));
    EXPECT_TRUE(world.Log().Contains("LowercaseSound has no entry for C (2 entries)"));
}

// Word cards for A to C and animal cards for every letter, whose backgrounds are four tinted sprites.
std::string CardsScenes(const char* scene, int backgrounds) {
    std::string animals, list;
    // Each entry brings its own indentation and line end, because the block is put into the
    // template at the start of a line. The spaces must match the depth of animalGroupList or the
    // YAML no longer parses as intended.
    for (int i = 0; i < 26; ++i)
        animals += fmt::format(
            "              - {{objectName: animal {0}, narator: {{asset: learn/say_{0}}}, animalSound: "
            "{{asset: learn/sound_{0}}}}}\n",
            static_cast<char>('a' + i));
    for (int b = 0; b < backgrounds; ++b) list += fmt::format("{}{{asset: ui/bg_{}}}", b ? ", " : "", b);
    // The placeholders are numbered: 0 is the scene's name, 1 the background list and 2 the animal
    // entries. The word list ends at C while the animals run to Z, which lets a test reach a
    // letter that has an animal but no word.
    return fmt::format(R"(scene: {0}
objects:
  - name: Canvas
    components: [{{type: UILayer}}]
    children:
      - name: Words
        id: words
        components:
          - type: AlphabetPhonic
            Letter: {{ref: words/Letter, component: Image}}
            animalImage: {{ref: words/Picture, component: Image}}
            nameText: {{ref: words/Name, component: TextField}}
            alphabetObjet:
              - {{objectName: apple, objectAlias: Aa, textColor: [1, 0, 0, 1], objectImage: {{asset: ui/bg_0}}, narator: {{asset: learn/say_apple}}}}
              - {{objectName: ball, objectAlias: Bb, textColor: [0, 0, 1, 1], objectImage: {{asset: ui/bg_1}}, narator: {{asset: learn/say_ball}}}}
              - {{objectName: car, objectAlias: Cc, textColor: [0, 1, 0, 1], objectImage: {{asset: ui/bg_2}}, narator: {{asset: learn/say_car}}}}
          - {{type: AudioSource, playOnAwake: false}}
        children:
          - name: Letter
            components: [{{type: UIRect}}, {{type: Image}}]
            children: [{{name: Text, components: [{{type: UIRect}}, {{type: TextField}}]}}]
          - {{name: Picture, components: [{{type: UIRect}}, {{type: Image}}]}}
          - {{name: Name, components: [{{type: UIRect}}, {{type: TextField}}]}}
      - name: Animals
        id: animals
        components:
          - type: AnimalsChanel
            animalSource: {{ref: animals/Voice, component: AudioSource}}
            backgroundList: [{1}]
            animalGroupList:
{2}          - {{type: Image}}
          - {{type: AudioSource, playOnAwake: false}}
        children:
          - {{name: Voice, components: [{{type: AudioSource, playOnAwake: false}}]}}
)",
                       scene, list, animals);
}

struct CardsTest : ::testing::Test {
    // The four sprites get red values of 0, 0.25, 0.5 and 0.75. All four files are written for
    // every test, so a scene asking for fewer backgrounds has a short list, not missing assets.
    CardsTest() {
        test::ResetLearningState();
        for (int b = 0; b < 4; ++b)
            w.Write(fmt::format("assets/ui/bg_{}.yaml", b),
                    fmt::format("type: Sprite\ncolor: [{}, 0, 0, 1]\n", b / 4.0));
    }
    // The clips are registered before the scene is loaded because the cards already speak as it
    // opens. This is why the tests start in Empty and open the card scenes through here.
    void Load(const char* scene) {
        std::vector<std::string> clips = {"say_apple", "say_ball", "say_car"};
        for (char c = 'a'; c <= 'z'; ++c) {
            clips.push_back(fmt::format("say_{}", c));
            clips.push_back(fmt::format("sound_{}", c));
        }
        test::AddLearnClips(clips);
        engine::SceneManager::Get().LoadScene(scene);
        w.World().Frames(2);
    }
    test::ContentWorld w;
};

TEST_F(CardsTest, CardsOfCOAndWHaveTheirOwnBackgroundsAndTheCurrentLetterIsShared) {
    w.Build({{"Empty", ""}, {"Cards", CardsScenes("Cards", 4)}, {"Other", CardsScenes("Other", 4)}});
    w.Start("Empty");
    Load("Cards");
    auto* animals = engine::FindObjectOfType<AnimalsChanel>();
    for (size_t i = 0; i < animals->animalGroupList.size(); ++i) {
        // Indices 2, 14 and 22 are C, O and W, which take backgrounds 1, 2 and 3; the other
        // letters share background 0.
        const size_t expected = i == 2 ? 1 : i == 14 ? 2 : i == 22 ? 3 : 0;
        EXPECT_EQ(animals->animalGroupList[i].background.Get(), animals->backgroundList[expected].Get())
            << GameParent::alphabet[i];
    }
    auto* words = engine::FindObjectOfType<AlphabetPhonic>();
    // Two steps from A bring the word cards to C, index 2, the last letter that has a word.
    words->OnNextButtonClick();
    words->OnNextButtonClick();
    EXPECT_EQ(GameObject::Find("Canvas/Words/Letter/Text")->GetComponent<engine::TextField>()->text, "Cc");
    auto* name = GameObject::Find("Canvas/Words/Name")->GetComponent<engine::TextField>();
    EXPECT_EQ(name->text, "car");
    EXPECT_EQ(name->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(test::TimesPlayed("say_car"), 1);

    // Another scene's cards start at the letter reached here.
    Load("Other");
    EXPECT_EQ(GameObject::Find("Canvas/Words/Name")->GetComponent<engine::TextField>()->text, "car");
    // The pointer has to be fetched again, since the earlier one belonged to the Cards scene that
    // this load replaced.
    animals = engine::FindObjectOfType<AnimalsChanel>();
    // The animal card opens on C as well, with C's own background, although only the word cards
    // were stepped.
    EXPECT_EQ(GameObject::Find("Canvas/Animals")->GetComponent<engine::Image>()->sprite.Get(),
              animals->backgroundList[1].Get());
    EXPECT_EQ(test::TimesPlayed("say_c"), 1) << "the animal card of C is read as its scene opens";
    animals->playAnimalSound();
    ASSERT_EQ(test::TimesPlayed("sound_c"), 1);
    // The animal's sound comes from the Voice child named by animalSource, not from the
    // AudioSource on the Animals object itself.
    EXPECT_EQ(engine::RunRecord::Get().sounds.back().source, "Canvas/Animals/Voice");
}

TEST_F(CardsTest, MissingBackgroundsAndWordsWarnAndTheCardsStillShow) {
    w.Build({{"Empty", ""}, {"Cards", CardsScenes("Cards", 2)}});
    w.Start("Empty");
    GameParent::alphabetIndex = 22;  // W: the word list stops at C
    Load("Cards");
    auto* animals = engine::FindObjectOfType<AnimalsChanel>();
    EXPECT_TRUE(w.World().Log().Contains("backgroundList has 2 of the 4 backgrounds"));
    // W would use background 3, which a list of two does not have, so it gets entry 0. C needs
    // entry 1, which is there, so it keeps its own.
    EXPECT_EQ(animals->animalGroupList[22].background.Get(), animals->backgroundList[0].Get());
    EXPECT_EQ(animals->animalGroupList[2].background.Get(), animals->backgroundList[1].Get());
    EXPECT_TRUE(w.World().Log().Contains("alphabetObjet has no entry for W (3 entries)"));
    // The missing word for W must not stop the animal card, which shares the letter and still
    // reads its own clip.
    EXPECT_EQ(test::TimesPlayed("say_w"), 1);
}

}  // namespace
