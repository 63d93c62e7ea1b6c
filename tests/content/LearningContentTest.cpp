// The learning section's content checks on the repository's content and on content with each fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/minigames/LearningContentCheck.h"
#include "tests/TestSupport.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(LearningContent, EveryLetterOfTheGamesContentIsComplete) {
    test::TestWorld world;
    const std::vector<std::string> errors = game::CheckLearningContent(world.World());
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// Word cards stopping at B, the second for the wrong letter and without its picture; a submenu title
// that opens nothing; and in a template the scene places, a quiz without words and a puzzle with one
// panel and no praise.
TEST(LearningContent, EachMissingPieceIsNamedWithItsFileAndLine) {
    test::TempContent content;
    content.Write("build.yaml", "scenes: []\n");
    const std::string scene = content.Write("scenes/Cards.yaml", R"(scene: Cards
objects:
  - name: Words
    components:
      - type: AlphabetPhonic
        alphabetObjet:
          - {objectName: apple, objectImage: {asset: ui/white}, narator: {asset: sounds/click}}
          - {objectName: car, narator: {asset: sounds/click}}
  - name: Menu
    components:
      - type: SubmenuControl
        LearntoRead: [Alphabet, Animals]
        titleScenes: [{title: Alphabet, scene: Alphabet Cards}]
  - {template: Board}
)");
    const std::string board = content.Write("resources/Board.yaml", R"(template: Board
objects:
  - name: Board
    components:
      - {type: QuizManager}
      - type: PuzzleManager
        puzzlePanels: [null]
)");
    test::TestWorld world(content.Dir());
    const std::vector<std::string> errors = game::CheckLearningContent(world.World());
    const std::vector<std::string> expected = {
        scene + ":7: AlphabetPhonic.alphabetObjet has 2 entries, not the 26 the games need (one per letter)",
        scene + ":8: AlphabetPhonic.alphabetObjet[1] (B): \"car\" does not start with B",
        scene + ":8: AlphabetPhonic.alphabetObjet[1] (B) has no objectImage",
        board + ":5: QuizManager.quizList has no words",
        board + ":7: PuzzleManager.puzzlePanels has 1 entries, not the 26 the games need (one per letter)",
        board + ":6: PuzzleManager.compliSound has no praise to play",
        scene +
            ":12: SubmenuControl.LearntoRead: \"Animals\" opens nothing (no titleScenes entry names its "
            "scene)",
    };
    EXPECT_EQ(errors, expected) << Joined(errors);
}

}  // namespace
