// The learning section played through its real scenes: the walkthroughs from the main menu through every
// game and back, every letter of the writing game traced, level 9's picks, and the cards' and games'
// recordings.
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
    LearningWalkthrough() : world({}, 0, FW_NARRATION_DIR), walk(world.World()) {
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
    EXPECT_TRUE(world.Log().Contains("Learning Time Activity Completed"));
    EXPECT_TRUE(engine::GameObject::Find("HUD/MissionComplete"));
}

// The letters A, B and C traced stroke by stroke from the menus: each finished, chimed and praised, a
// pop between strokes, never a tease (the finger lifts only where the next stroke starts).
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
    test::TestWorld world({}, 0, FW_NARRATION_DIR);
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
