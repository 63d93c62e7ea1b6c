/*
 * Checks the table that maps level numbers to scenes: that the first one outlives scene changes,
 * and that a level is looked up by row position with a logged reason when that fails. Table()
 * writes a scene holding nothing but such a table.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/SceneDataHandler.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;

std::string Table(const std::string& scene, const std::string& rows) {
    return "scene: " + scene +
           "\nobjects:\n  - name: Table\n    components:\n      - {type: SceneDataHandler, scenesData: " +
           rows + "}\n";
}

TEST(LevelSceneTable, TheFirstTableLastsTheRunAndALaterOneRemovesItself) {
    test::ContentWorld w;
    w.Build({{"First", Table("First", "[{SceneName: First}]")},
             {"Second", Table("Second", "[{SceneName: Second}, {SceneName: First}]")}});
    w.Start("First");
    SceneDataHandler* first = SceneDataHandler::Instance();
    ASSERT_NE(first, nullptr);
    // The second table has two rows and the first has one, so the row count at the end tells which
    // of them stayed.
    engine::SceneManager::Get().LoadScene("Second");
    w.World().Frames(2);
    EXPECT_EQ(w.Active(), "Second");
    EXPECT_EQ(SceneDataHandler::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<SceneDataHandler>().size(), 1u);
    EXPECT_EQ(first->scenesData.size(), 1u);
}

TEST(LevelSceneTable, ALevelsSceneComesFromItsRowPositionAndAMissingOneIsExplained) {
    test::ContentWorld w;
    // The Index values contradict the positions on purpose: level 0 must give the first row,
    // Levels, although its Index is 5 and the other row carries 0. Nowhere is not among the built
    // scenes.
    w.Build({{"Levels", Table("Levels", "[{Index: 5, SceneName: Levels}, {Index: 0, SceneName: Nowhere}]")}});
    w.Start("Levels");
    const SceneDataHandler* table = SceneDataHandler::Instance();
    struct Case {
        const SceneDataHandler* handler;
        int level;
        const char* scene;
        const char* error;
    };
    for (const Case& c :
         {Case{table, 0, "Levels", nullptr},
          Case{table, 1, "", "Menu: the scene \"Nowhere\" of level 1 is not in the build"},
          Case{table, 2, "", "Menu: level 2 has no row in the level-scene table (2 rows)"},
          Case{table, -1, "", "Menu: level -1 has no row"},
          Case{nullptr, 0, "", "Menu: no SceneDataHandler (level-scene table) to find level 0"}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(SceneDataHandler::SceneOfLevel(c.handler, c.level, "Menu"), c.scene);
        // Only the successful case has no error text, so there is nothing to look for in its log.
        if (c.error) {
            EXPECT_TRUE(w.World().Log().Contains(c.error)) << c.error;
        }
    }
}

}  // namespace
