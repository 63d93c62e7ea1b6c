// `fernwhist play --headless` plays the content's walkthroughs and prints their mission flow.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/Program.h"

namespace {

TEST(PlayCommand, HeadlessPlayPrintsEachWalkthroughsMissionFlow) {
    test::Program program;
    const auto r = program.Run("play --headless --data-dir " + program.Path("data"));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const char* line :
         {"Walkthrough 1_first_start", "level 0 started: Level 1 (cash $100)", "task: Tidy the living room",
          "task: Put the teddy away", "level 0 completed: Level 1 (cash $250)",
          "level 1 started: Get Dressed (cash $250)", "end at", "level 0 skipped: Level 1 (cash $250)",
          "level 0 failed: Level 1 (cash $100)", "Walkthrough yard-5-drive (in TestYard)", "0 with problems"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " in:\n" << r.out;
    EXPECT_EQ(r.out.find("problem:"), std::string::npos) << r.out;
    // Each walkthrough starts from a first start in a folder of its own below the data folder.
    EXPECT_TRUE(std::filesystem::exists(program.Path("data/walkthroughs/1_first_start/prefs")));
}

// `play --scene` starts in any scene of the build; a scene that is not there, or one that cannot load
// (at the start or later, like an environment), is an error that names the file instead of an empty level.
TEST(PlayCommand, HeadlessPlayOfOneSceneReportsWhatCannotLoad) {
    test::Program program;
    const std::string broken =
        "--content " + test::Program::Fixture("broken") + " play --headless --seconds 1";
    auto r = program.Run(broken + " --scene Good");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Playing Good headless"), std::string::npos) << r.out;
    r = program.Run(broken + " --scene Bad");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--scene Bad is not in the build list"), std::string::npos) << r.err;
    r = program.Run(broken + " --scene Missing");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Missing"), std::string::npos) << r.err;
    r = program.Run("--content " + test::Program::Fixture("environment") +
                    " play --headless --seconds 2 --scene Start");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("scene error: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Rooms.yaml:5"), std::string::npos) << r.out;
}

}  // namespace
