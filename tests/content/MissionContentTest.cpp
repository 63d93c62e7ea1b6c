// The mission flow's content checks on the repository's content and on content with each fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/MissionContentCheck.h"
#include "tests/TestSupport.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(MissionContent, TheGamesContentHasAPlayableSceneAndActivityForEveryLevel) {
    test::TestWorld world;
    const std::vector<std::string> errors = game::CheckMissionContent(world.World());
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// A table whose rows lead to a gameplay scene (with a given environment list) or nowhere, and an
// environment whose ActivityManager covers levels 0 and 1, the second without an activity.
struct FaultyContent : ::testing::Test {
    // The argument is pasted into Play.yaml as a YAML list, such as "[Rooms, Cellar]". Attic and
    // Cellar are left out of build.yaml on purpose.
    void Write(const std::string& environments) {
        content.Write("build.yaml", "scenes:\n  - Start\n  - Play\n  - Rooms\n");
        content.Write("scenes/Start.yaml", R"(scene: Start
objects:
  - name: Table
    components:
      - type: SceneDataHandler
        scenesData:
          - {Index: 0, SceneName: Play}
          - {Index: 1, SceneName: Play}
          - {Index: 2, SceneName: Play}
          - {Index: 3, SceneName: Attic}
)");
        content.Write("scenes/Play.yaml",
                      "scene: Play\nobjects:\n  - name: Environment\n    components:\n"
                      "      - type: Lume.EnvironmentSceneLoadManager\n        sceneName: " +
                          environments + "\n");
        content.Write("scenes/Rooms.yaml", R"(scene: Rooms
objects:
  - name: Activities
    components:
      - type: Lume.ActivityManager
        Activity:
          - {LevelIndex: 0, m_Activity: {ref: tidy, component: Lume.Activity}}
          - {LevelIndex: 1, m_Activity: null}
  - {name: Tidy, id: tidy, components: [{type: Lume.Activity}]}
)");
    }
    // Each call builds a new world on the files in content, so Write must run first.
    std::vector<std::string> Check() {
        test::TestWorld world(content.Dir());
        return game::CheckMissionContent(world.World());
    }
    std::string File(const std::string& scene) const { return content.Dir() + "/scenes/" + scene + ".yaml"; }

    // Write, Check and File share this directory; gtest builds a new fixture for each test, so one
    // test's files don't reach the other.
    test::TempContent content;
};

TEST_F(FaultyContent, EveryFaultIsReportedOnceWithItsFileAndLine) {
    Write("[Rooms, Cellar]");
    const std::vector<std::string> errors = Check();
    // The whole list is compared, so the order counts and an extra error fails the test. Level 3
    // gives one error, for its missing scene, and none about an activity.
    const std::vector<std::string> expected = {
        File("Play") +
            ":6: Lume.EnvironmentSceneLoadManager.sceneName \"Cellar\" is not a scene of the build "
            "(build.yaml, scenes/)",
        File("Rooms") + ":8: Lume.ActivityData.m_Activity names no activity",
        File("Start") +
            ":9: level 2 plays in \"Play\", but no Lume.ActivityManager there or in its environment has an "
            "ActivityData with LevelIndex 2",
        File("Start") +
            ":10: SceneDataHandler.scenesData[3].SceneName \"Attic\" is not a scene of the build "
            "(build.yaml, scenes/)",
    };
    EXPECT_EQ(errors, expected) << Joined(errors);
}

TEST_F(FaultyContent, AnEmptyEnvironmentListHasNoEntryForTheIndexTheGameLoads) {
    // Rooms.yaml still holds an activity for level 0, but Play no longer names Rooms, so the level
    // can't reach it.
    Write("[]");
    const std::string errors = Joined(Check());
    EXPECT_NE(errors.find(File("Play") + ":6: Lume.EnvironmentSceneLoadManager.sceneName has no entry 0"),
              std::string::npos)
        << errors;
    // Without an environment no level has an activity.
    EXPECT_NE(errors.find(File("Start") + ":7: level 0 plays in \"Play\""), std::string::npos) << errors;
}

}  // namespace
