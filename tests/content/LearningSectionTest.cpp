// The learning section played through its real scenes: the walkthroughs from the main menu through every
// game and back, every letter of the writing game traced, every dot picture finished, level 9's picks,
// and the cards' and games' recordings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiInputActions.h"
#include "game/core/Walkthrough.h"
#include "game/minigames/AlphabetLetters.h"
#include "game/minigames/AlphabetPhonic.h"
#include "game/minigames/AnimalsChanel.h"
#include "game/minigames/DotSequenceManager.h"
#include "game/minigames/PuzzleManager.h"
#include "game/minigames/QuizManager.h"
#include "tests/TestSupport.h"

namespace {

const std::string kWalkthroughs = std::string(FW_SOURCE_DIR) + "/content/walkthroughs/";

// The log lines, in order, that contain one of `prefixes`.
std::vector<std::string> Lines(const engine::CaptureLogSink& log,
                               std::initializer_list<const char*> prefixes) {
    std::vector<std::string> found;
    for (const engine::LogLine& line : log.lines)
        for (const char* p : prefixes)
            if (line.text.rfind(p, 0) == 0) found.push_back(line.text);
    return found;
}

int Played(const std::string& clip) {
    const auto& sounds = engine::RunRecord::Get().sounds;
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                          [&](const engine::SoundPlayed& s) { return s.clip == clip; }));
}

struct LearningWalkthrough : ::testing::Test {
    LearningWalkthrough() : world({}, 0, FW_GENERATED_DIR), walk(world.World()) {
        engine::RegisterUiInputActions(world.World());
    }
    void Play(const std::string& name) {
        for (const std::string& p : walk.Begin(kWalkthroughs + name + ".yaml")) ADD_FAILURE() << p;
        ASSERT_TRUE(walk.RunToEnd(300, 3));
        for (const std::string& p : walk.Problems()) ADD_FAILURE() << p;
        for (const engine::LogLine& line : world.Log().lines)
            EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
    test::TestWorld world;
    Lume::Walkthrough walk;
};

TEST_F(LearningWalkthrough, FromTheMainMenuThroughEveryGameForThreeLettersAndBack) {
    Play("learning-1-section");
    EXPECT_EQ(Lines(world.Log(), {"Letter: ", "Word card: ", "Animal card: ", "Puzzle: ", "Quiz word: "}),
              (std::vector<std::string>{"Letter: A", "Letter: B", "Letter: C", "Word card: apple",
                                        "Word card: ball", "Word card: car", "Animal card: Ant",
                                        "Animal card: Bear", "Animal card: Cat", "Puzzle: A", "Puzzle: B",
                                        "Puzzle: C", "Puzzle: D", "Quiz word: hat", "Quiz word: ice",
                                        "Quiz word: juice", "Quiz word: kite"}));
    EXPECT_EQ(Lines(world.Log(), {"MainMenu", "Learning menu", "Submenu: "}).back(), "MainMenu");
    EXPECT_EQ(engine::SceneManager::Get().ActiveScene()->Name(), "MainMenu");
    // Every card was heard: the capitals' names and the small letters' sounds (the walkthrough waits for
    // them), the words, the animals and the ant's call; each solved puzzle and word sparkled, each
    // puzzle was praised.
    for (const char* clip : {"a_name", "b_name", "c_name", "a_sound", "b_sound", "c_sound", "a_word",
                             "b_word", "c_word", "a_animal", "b_animal", "c_animal", "a_says"})
        EXPECT_EQ(Played(clip), 1) << clip;
    EXPECT_EQ(Played("sparkle"), 6);
    int praise = 0;
    for (const char* clip : {"praise_1", "praise_2", "praise_3", "praise_4"}) praise += Played(clip);
    EXPECT_EQ(praise, 3);
    EXPECT_EQ(Played("h_spell") + Played("i_spell") + Played("j_spell"), 3) << "each quiz word is said";
}

TEST_F(LearningWalkthrough, Level9CompletesWithThePuzzle) {
    Play("level9-puzzle");
    EXPECT_TRUE(world.Log().Contains("Mini-game: Puzzle Game"));
    EXPECT_TRUE(world.Log().Contains("Learning Time Activity Completed"));
    EXPECT_FALSE(engine::GameObject::Find("Learning Desk")) << "the desk closes";
    EXPECT_EQ(engine::Prefs::GetInt("Cash"), 100 + 150) << "the new-game bonus and the level's pay";
}

TEST_F(LearningWalkthrough, Level9CompletesWithThreeQuizWords) {
    Play("level9-quiz");
    EXPECT_TRUE(world.Log().Contains("Mini-game: Quiz Game"));
    EXPECT_EQ(Lines(world.Log(), {"Quiz word: "}).size(), 3u);
    EXPECT_EQ(Played("whoosh"), 1) << "sitting down at the desk is heard";
    EXPECT_TRUE(world.Log().Contains("Learning Time Activity Completed"));
    EXPECT_TRUE(engine::GameObject::Find("HUD/MissionComplete"));
}

// The letters A, B and C traced stroke by stroke from the menus: each finished, chimed and praised, a
// pop between strokes, never a tease (the finger lifts only where the next stroke starts).
// The desk's other games, each finished once: the level completes and the desk closes.
TEST_F(LearningWalkthrough, Level9CompletesWithEachOfTheOtherGames) {
    struct Case {
        const char* walkthrough;
        const char* game;
        const char* done;
    };
    for (const Case& c : {Case{"level9-writing", "Write Game", "Letter written: A"},
                          Case{"level9-dots", "Dot Game", "Dot picture finished: 1"},
                          Case{"level9-find", "Choice Game", "Right picture: ant"},
                          Case{"level9-sequence", "Sequence Game", "Letter row finished: BCDEF"}}) {
        SCOPED_TRACE(c.walkthrough);
        test::TestWorld run({}, 0, FW_GENERATED_DIR);
        engine::RegisterUiInputActions(run.World());
        Lume::Walkthrough play(run.World());
        for (const std::string& p : play.Begin(kWalkthroughs + c.walkthrough + ".yaml")) ADD_FAILURE() << p;
        ASSERT_TRUE(play.RunToEnd(300, 3));
        for (const std::string& p : play.Problems()) ADD_FAILURE() << p;
        EXPECT_TRUE(run.Log().Contains(std::string("Mini-game: ") + c.game));
        EXPECT_TRUE(run.Log().Contains(c.done));
        EXPECT_TRUE(run.Log().Contains("Learning Time Activity Completed"));
        EXPECT_FALSE(engine::GameObject::Find("Learning Desk")) << "the desk closes";
        for (const engine::LogLine& line : run.Log().lines) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
}

TEST_F(LearningWalkthrough, WritingTracesTheLettersABAndC) {
    Play("learning-2-writing");
    EXPECT_EQ(Lines(world.Log(), {"Letter written: "}),
              (std::vector<std::string>{"Letter written: A", "Letter written: B", "Letter written: C"}));
    EXPECT_EQ(engine::SceneManager::Get().ActiveScene()->Name(), "MainMenu");
    EXPECT_EQ(Played("sparkle"), 3);
    int praise = 0;
    for (const char* clip : {"praise_1", "praise_2", "praise_3", "praise_4"}) praise += Played(clip);
    EXPECT_EQ(praise, 3);
    EXPECT_EQ(Played("pop"), 4 + 4 + 1) << "A and B have five strokes, C two";
    EXPECT_EQ(Played("boop"), 0);
}

// The star joined by clicks from the menus (a pop per dot, the picture and its praise), the overlay's
// next arrow to the house, and back to the star, which starts afresh: never a wrong tap.
TEST_F(LearningWalkthrough, DotsJoinTheStarAndARevisitedPictureStartsAfresh) {
    Play("learning-3-dots");
    EXPECT_EQ(Lines(world.Log(), {"Dot picture"}),
              (std::vector<std::string>{"Dot picture: 1", "Dot picture finished: 1", "Dot picture: 2",
                                        "Dot picture: 1"}));
    EXPECT_EQ(Played("pop"), 9 + 2 + 1);
    EXPECT_EQ(Played("boop"), 0);
    EXPECT_EQ(Played("praise_1"), 1);
    EXPECT_EQ(engine::SceneManager::Get().ActiveScene()->Name(), "MainMenu");
}

// Find it for A, B and C: the crossed-out cat and "try again", then each right picture heard.
TEST_F(LearningWalkthrough, FindItPicksThePicturesOfABAndC) {
    Play("learning-4-find");
    EXPECT_EQ(Lines(world.Log(), {"Right picture: ", "Wrong picture: "}),
              (std::vector<std::string>{"Wrong picture: cat", "Right picture: ant", "Right picture: bear",
                                        "Right picture: cat"}));
    EXPECT_EQ(Played("find_intro"), 1);
    EXPECT_EQ(Played("a_name"), 1) << "the letter is named after the question";
    EXPECT_EQ(Played("try_again"), 1);
    for (const char* clip : {"a_animal", "b_animal", "c_animal"}) EXPECT_EQ(Played(clip), 1) << clip;
    EXPECT_EQ(engine::SceneManager::Get().ActiveScene()->Name(), "MainMenu");
}

TEST_F(LearningWalkthrough, TheLetterTrainFillsTwoGaps) {
    Play("learning-5-sequence");
    EXPECT_EQ(Lines(world.Log(), {"Letter row"}),
              (std::vector<std::string>{"Letter row: FGHIJ missing J", "Letter row finished: FGHIJ",
                                        "Letter row: DEFGH missing F", "Letter row finished: DEFGH"}));
    EXPECT_EQ(Played("boop"), 1);
    EXPECT_EQ(Played("praise_3"), 2);
    EXPECT_EQ(engine::SceneManager::Get().ActiveScene()->Name(), "MainMenu");
}

// Each of the ten dot pictures has at most 25 dots and is finished by tapping its dots in order.
TEST(DotPictures, EveryPictureCanBeFinished) {
    test::TestWorld world;
    engine::RegisterUiInputActions(world.World());
    DotSequenceManager::level_parent_index = 0;
    engine::SceneManager::Get().LoadScene("Dot Tracing");
    world.Frames(2);
    engine::GameObject* pictures = engine::GameObject::Find("Canvas/Dots/DotPictures");
    ASSERT_TRUE(pictures);
    std::string script;
    int count = 0;
    for (engine::Transform* picture : pictures->transform()->Children()) {
        const std::string name = picture->gameObject()->Name();
        if (name == "Line") continue;
        ++count;
        EXPECT_LE(picture->ChildCount(), 25) << name;
        for (int dot = 2; dot <= picture->ChildCount(); ++dot)
            // The first picture is shown before the script starts; each later one once it is announced.
            script += (dot == 2 && count > 1 ? "- when: {log: \"Dot picture: " + std::to_string(count) + "\"}\n  " : "- ") +
                      "click: \"Canvas/Dots/DotPictures/" + name + "/Dot " + std::to_string(dot) + "\"\n";
        script += "- when: {log: \"Dot picture finished: " + std::to_string(count) + "\"}\n  click: Canvas/Next\n";
    }
    EXPECT_EQ(count, 10);
    const std::string file = world.DataDir() + "/dots.yaml";
    std::ofstream(file) << script;
    ASSERT_TRUE(engine::InputScript::Get().Load(file).empty());
    for (int frame = 0; frame < 5000 && !engine::InputScript::Get().Finished(); ++frame) world.Frames(1);
    EXPECT_EQ(Lines(world.Log(), {"Dot picture finished: "}).size(), 10u);
    EXPECT_EQ(world.Log().Count("wrong"), 0u);
    for (const std::string& p : engine::InputScript::Get().Problems()) ADD_FAILURE() << p;
    for (const engine::LogLine& line : world.Log().lines)
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

// Every letter of the writing game, capital and small, can be traced to its end by a finger following
// its strokes in order.
TEST(LetterWriting, EveryLetterCanBeTracedAlongItsStrokes) {
    test::TestWorld world;
    engine::RegisterUiInputActions(world.World());
    engine::SceneManager::Get().LoadScene("Letter Writing");
    world.Frames(2);
    engine::GameObject* letters = engine::GameObject::Find("Canvas/Writing/LetterStrokes");
    ASSERT_TRUE(letters);
    std::string script;
    for (engine::Transform* panel : letters->transform()->Children()) {
        const std::string letter = panel->gameObject()->Name();
        bool first = true;
        for (const char* part : {"Capital", "Small"})
            for (engine::Transform* stroke : panel->Find(part)->Children()) {
                // A is shown before the script starts; each later letter once it is announced.
                script += first && letter != "A" ? "- when: {log: \"Write letter: " + letter + "\"}\n  " : "- ";
                script += "trace: {speed: 1200, spline: \"Canvas/Writing/LetterStrokes/" + letter + "/" + part + "/" +
                          stroke->gameObject()->Name() + "\"}\n";
                first = false;
            }
    }
    const std::string file = world.DataDir() + "/trace.yaml";
    std::ofstream(file) << script;
    ASSERT_TRUE(engine::InputScript::Get().Load(file).empty());
    // The last stroke finishes Z a few frames before its trace reaches its end.
    for (int frame = 0; frame < 20000 && !engine::InputScript::Get().Finished(); ++frame) world.Frames(1);
    EXPECT_EQ(Lines(world.Log(), {"Letter written: "}).size(), 26u);
    for (const std::string& p : engine::InputScript::Get().Problems()) ADD_FAILURE() << p;
    for (const engine::LogLine& line : world.Log().lines)
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

// A clip that exists and is heard: it has at least a quarter second of sound louder than a whisper.
void ExpectAudible(const engine::Ref<engine::AudioClip>& clip, const std::string& what) {
    ASSERT_TRUE(clip) << what << " has no clip";
    int peak = 0;
    for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 2000) << what << " (" << clip->Name() << ") is silent";
    EXPECT_GT(clip->Length(), 0.25f) << what << " (" << clip->Name() << ") is too short";
}

TEST(LearningRecordings, EveryCardAndGameClipIsThereAndHeard) {
    test::TestWorld world({}, 0, FW_GENERATED_DIR);
    for (const char* scene : {"Alphabet Cards", "Word Cards", "Animal Cards", "Quiz", "Puzzle"}) {
        SCOPED_TRACE(scene);
        for (const std::string& e : engine::SceneManager::Get().LoadNow(scene)) ADD_FAILURE() << e;
        for (auto* cards : engine::FindObjectsOfType<AlphabetLetters>())
            for (size_t i = 0; i < 26; ++i) {
                ExpectAudible(cards->UppercaseSound.at(i), "UppercaseSound " + std::to_string(i));
                ExpectAudible(cards->LowercaseSound.at(i), "LowercaseSound " + std::to_string(i));
            }
        for (auto* cards : engine::FindObjectsOfType<AlphabetPhonic>())
            for (const AlphabetGroup& card : cards->alphabetObjet)
                ExpectAudible(card.narator, card.objectName);
        for (auto* cards : engine::FindObjectsOfType<AnimalsChanel>())
            for (const AnimalGroup& card : cards->animalGroupList) {
                ExpectAudible(card.narator, card.objectName);
                ExpectAudible(card.animalSound, card.objectName + " calling");
            }
        for (auto* quiz : engine::FindObjectsOfType<QuizManager>())
            for (const QuizAlphabet& word : quiz->quizList) ExpectAudible(word.naratorSound, word.name);
        for (auto* puzzle : engine::FindObjectsOfType<PuzzleManager>())
            for (const auto& praise : puzzle->compliSound) ExpectAudible(praise, "praise");
    }
}

}  // namespace
