// The layer collision matrix: pairs listed in build.yaml under physics: ignore pass through each other,
// and code can change the matrix while the game runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/BuildList.h"
#include "tests/TestSupport.h"
#include "tests/engine/physics/SceneTestSupport.h"

namespace engine::physics::test {
namespace {

const char* kBuild = R"(scenes: []
physics:
  ignore:
    - [Player, Vehicle]
layers:
  8: Player
  9: Vehicle
)";

// A player ball and a default ball above a floor on the vehicle layer.
const char* kScene = R"(
scene: Matrix
objects:
  - name: Floor
    layer: Vehicle
    components:
      - type: BoxCollider
        size: [20, 1, 20]
        center: [0, -0.5, 0]
  - name: PlayerBall
    layer: Player
    position: [-2, 2, 0]
    components:
      - type: RigidBody
      - type: SphereCollider
  - name: Ball
    position: [2, 2, 0]
    components:
      - type: RigidBody
      - type: SphereCollider
)";

struct LayerMatrixTest : ::testing::Test {
    // Written before a test body makes its TestWorld on this folder, so the world finds the layer
    // names and the ignored pair.
    LayerMatrixTest() { content.Write("build.yaml", kBuild); }
    ::test::TempContent content;
};

// The floor spans y -1 to 0. PlayerBall is on layer 8 and the floor on 9, an ignored pair, so its
// centre ends below -1, while Ball on layer 0 comes to rest with its centre at 0.5.
TEST_F(LayerMatrixTest, PairsListedInTheBuildPassThroughEachOther) {
    ::test::TestWorld world(content.Dir());
    world.LoadSceneText(kScene);
    EXPECT_FALSE(Physics::LayersCollide(8, 9));
    // Ignoring a pair leaves each layer's collisions with itself alone.
    EXPECT_TRUE(Physics::LayersCollide(8, 8));
    world.World().RunSeconds(1.5);
    EXPECT_LT(Object("PlayerBall")->transform()->Position().y, -1) << "through the floor";
    EXPECT_NEAR(Object("Ball")->transform()->Position().y, 0.5f, 0.03f);
}

TEST_F(LayerMatrixTest, MatrixChangedAtRunTimeTakesEffect) {
    ::test::TestWorld world(content.Dir());
    world.LoadSceneText(kScene);
    // Clears the pair set by the build, then ignores layer 0 against the floor's layer, so the two
    // balls swap outcomes compared with the test above.
    Physics::IgnoreLayerCollision(8, 9, false);
    Physics::IgnoreLayerCollision(0, 9);
    world.World().RunSeconds(1.5);
    EXPECT_NEAR(Object("PlayerBall")->transform()->Position().y, 0.5f, 0.03f);
    EXPECT_LT(Object("Ball")->transform()->Position().y, -1);
}

// One faulty physics section, with the place and the message that its error must contain.
struct BadEntry {
    const char* name;
    const char* physics;  // from line 5 of the file
    const char* where;
    const char* error;
};

class BadMatrixTest : public LayerMatrixTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadMatrixTest, IsReportedWithItsLine) {
    content.Write("build.yaml",
                  std::string("scenes: []\nlayers:\n  8: Player\nphysics:\n") + GetParam().physics);
    // Reads the list directly, since a faulty build file needs no world to be reported.
    const BuildList build = BuildList::Read(content.Dir());
    // Must stop the test on failure, because the next checks index the first error.
    ASSERT_EQ(build.errors.size(), 1u);
    EXPECT_NE(build.errors[0].find(GetParam().where), std::string::npos) << build.errors[0];
    EXPECT_NE(build.errors[0].find(GetParam().error), std::string::npos) << build.errors[0];
    // A refused entry must not leave a partial pair behind.
    EXPECT_TRUE(build.ignoredLayerPairs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BadMatrixTest,
    ::testing::Values(
        BadEntry{"UnknownLayer", "  ignore:\n    - [Player, Lava]\n", "build.yaml:6",
                 "unknown layer \"Lava\""},
        BadEntry{"NotAPair", "  ignore:\n    - [Player]\n", "build.yaml:6", "expected a pair of layers"},
        BadEntry{"NotAList", "  ignore: Player\n", "build.yaml:5", "must list layer pairs"},
        BadEntry{"UnknownKey", "  collide: []\n", "build.yaml:5", "unknown key \"physics.collide\""}),
    [](const ::testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::physics::test
