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
          "level 1 started: Level 2 (cash $250)", "end at", "level 0 skipped: Level 1 (cash $250)",
          "level 0 failed: Level 1 (cash $100)", "0 with problems"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << " in:\n" << r.out;
    EXPECT_EQ(r.out.find("problem:"), std::string::npos) << r.out;
    // Each walkthrough starts from a first start in a folder of its own below the data folder.
    EXPECT_TRUE(std::filesystem::exists(program.Path("data/walkthroughs/1_first_start/prefs")));
}

}  // namespace
