// `fernwhist generate` makes each spoken line and each sox sound once: files already made are kept,
// files of what is gone are removed, a line is never read as an option of the synthesiser, a recipe
// that makes silence is an error, and broken content stops it. The game then plays what it made.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetDatabase.h"
#include "tests/TestSupport.h"
#include "tests/app/Program.h"

namespace {

namespace fs = std::filesystem;

int Files(const std::string& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) count += entry.path().extension() == ".wav";
    return count;
}

class GenerateCommandTest : public ::testing::Test {
  protected:
    GenerateCommandTest() {
        content.Write("build.yaml", "scenes: []\n");
        content.Write(
            "assets/narration/voices.yaml",
            "type: NarrationVoices\nvoices: [{name: Narrator}, {name: Mum, voice: en-gb+f4, pitch: 40}]\n");
    }
    void Lines(const std::string& list) {
        content.Write("assets/narration/lines/test.yaml",
                      "type: NarrationLines\nspeaker: Mum\nlines: " + list + "\n");
    }
    test::ProgramResult Generate() const {
        return program.Run("--content " + content.Dir() + " generate --jobs 2 --out " + program.Path("made"));
    }
    test::TempContent content;
    test::Program program;
};

TEST_F(GenerateCommandTest, MakesOnlyWhatIsNewAndRemovesWhatIsGone) {
    Lines("[\"Hello there\", \"--help me\", \"<b>Hello</b> there\"]");
    content.Write("assets/sounds/tap.yaml",
                  "type: AudioClip\nsox: [synth, 0.1, sine, 880, fade, 0, 0.1, 0.05]\n");
    auto r = Generate();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("narration: 2 files (2 made, 0 kept, 0 removed)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sounds: 1 files (1 made, 0 kept, 0 removed)"), std::string::npos) << r.out;
    EXPECT_NE(program.Read("made/narration/index.txt").find("\tMum\t--help me\n"), std::string::npos);

    r = Generate();
    EXPECT_NE(r.out.find("narration: 2 files (0 made, 2 kept, 0 removed)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sounds: 1 files (0 made, 1 kept, 0 removed)"), std::string::npos) << r.out;

    Lines("[\"Hello there\", \"Goodbye\"]");
    content.Write("assets/sounds/tap.yaml", "type: AudioClip\nsox: [synth, 0.1, sine, 660]\n");
    r = Generate();
    EXPECT_NE(r.out.find("narration: 2 files (1 made, 1 kept, 1 removed)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sounds: 1 files (1 made, 0 kept, 1 removed)"), std::string::npos) << r.out;
    EXPECT_EQ(Files(program.Path("made/narration")), 2);

    // The game reads the sound the build made; without a generated folder the clip is silent.
    test::TestWorld played(content.Dir(), 0, program.Path("made"));
    auto* tap = played.World().Service<engine::AssetDatabase>().Load<engine::AudioClip>("sounds/tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_NEAR(tap->Length(), 0.1f, 0.01f);
    test::TestWorld bare(content.Dir());
    EXPECT_EQ(bare.World().Service<engine::AssetDatabase>().Load<engine::AudioClip>("sounds/tap")->Length(),
              0);
}

TEST_F(GenerateCommandTest, BrokenContentAndSilentRecipesAreErrors) {
    content.Write("assets/sounds/hush.yaml", "type: AudioClip\nsox: [synth, 0.2, sine, 440, vol, 0]\n");
    auto r = Generate();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("sounds/hush"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("is silent"), std::string::npos) << r.err;

    content.Write("assets/narration/voices.yaml", "type: NarrationVoices\nvoices: [{name: Mum}]\n");
    r = Generate();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("voices.yaml"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"Narrator\""), std::string::npos) << r.err;
}

}  // namespace
