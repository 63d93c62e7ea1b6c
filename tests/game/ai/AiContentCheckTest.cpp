/*
 * Writes a small content folder with complete and incomplete characters, loads it as a world and
 * compares everything CheckAiContent returns with one expected list. The lists are compared whole,
 * so order and wording both count, and a surplus message fails the test like an absent one.
 * Expected messages carry file and line, which ties them to the layout of the YAML literals.
 */
#include "game/ai/AiContentCheck.h"

#include <gtest/gtest.h>

#include "tests/game/ai/AiTestSupport.h"

namespace {

// Characters with their data missing, one of them placed from a template whose route the scene leaves
// empty; the good one and the template on its own are not reported, a route two share only once.
TEST(AiContentCheck, MissingRoutesTimersEyesAndCatWaypointsAreReportedWithFileAndLine) {
    test::TempContent content;
    test::PreparedAiContent(content);
    content.Write("resources/Guard.yaml", R"(template: Guard
objects:
  - name: Guard
    components:
      - type: Lume.AIController
        CurrentState: {asset: ai/patrol}
        RemainInState: {asset: ai/remain}
)");
    const std::string scene = content.Write("scenes/Yard.yaml", R"(scene: Yard
objects:
  - name: Good
    components:
      - {type: Lume.AIController, CurrentState: {asset: ai/patrol}, Waypoints: {ref: route, component: WayPointGenerator}, Eyes: {ref: route/W0}}
  - name: Route
    id: route
    components: [{type: WayPointGenerator, waypoints: [{ref: route/W0}, {ref: route/W1}]}]
    children:
      - {name: W0, components: [{type: WaypointPatrolTimer}]}
      - {name: W1}
  - name: Blind
    components:
      - {type: Lume.AIController, CurrentState: {asset: ai/patrol}, Waypoints: {ref: route, component: WayPointGenerator}}
  - template: Guard
  - name: Cat
    components: [{type: CatAI, CatWaypointsContainer: {ref: empty}}]
  - {name: Empty, id: empty}
)");
    test::TestWorld world(content.Dir());
    const std::vector<std::string> errors = game::CheckAiContent(world.World());
    const std::string guard = content.Dir() + "/resources/Guard.yaml";
    // Guard's two messages name the template's file, where its controller is written, yet keep the
    // place of the scene object that uses it, between Blind and Cat.
    const std::vector<std::string> expected = {
        scene + ":8: waypoint Route/W1 has no WaypointPatrolTimer",
        scene + ":14: Blind looks for the player but has no Eyes",
        guard + ":5: Guard looks for the player but has no Eyes",
        guard + ":5: Guard patrols, but its route (Waypoints) has no waypoints",
        scene + ":17: Cat: CatWaypointsContainer has no waypoints (children)",
    };
    EXPECT_EQ(errors, expected);
}

}  // namespace
