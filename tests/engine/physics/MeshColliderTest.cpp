// Mesh colliders built from mesh assets: collision and queries on their triangles, one warning per asset
// for degenerate triangles, and clear errors for broken meshes and for a mesh on a dynamic body.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/AssetDatabase.h"
#include "tests/TestSupport.h"
#include "tests/engine/physics/SceneTestSupport.h"

namespace engine::physics::test {
namespace {

// A 10 m square floor of two triangles, plus one triangle whose corners lie on a line.
const char* kFloorMesh = R"(
type: Mesh
vertices: [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5], [0, 0, 0], [1, 0, 1], [2, 0, 2]]
triangles: [0, 2, 1, 0, 3, 2, 4, 5, 6]
)";

// The content folder is declared before the world, so it exists when the world is given its path
// and is destroyed after it.
struct MeshColliderTest : ::testing::Test {
    // Runs after both members are constructed, so the world starts on a folder without these
    // files; the mesh is read later, when a scene or a test asks for it.
    MeshColliderTest() {
        content.Write("build.yaml", "scenes: []\n");
        content.Write("assets/meshes/floor.yaml", kFloorMesh);
    }
    // Counts log lines, not occurrences: each line adds 0 or 1, even if it holds the text twice.
    int LinesWith(const std::string& text) const {
        int count = 0;
        for (const auto& line : world.Log().lines) count += line.text.find(text) != std::string::npos;
        return count;
    }
    ::test::TempContent content;
    ::test::TestWorld world{content.Dir()};
};

// Two colliders share one asset, at heights 0 and 5. The ball starts at y 2, below Upper, so only
// the lower floor can stop it.
TEST_F(MeshColliderTest, DegenerateTrianglesAreLeftOutWithOneWarningForTheAsset) {
    world.LoadSceneText(R"(
scene: Floors
objects:
  - name: Floor
    components:
      - type: MeshCollider
        mesh: {asset: meshes/floor}
  - name: Upper
    position: [0, 5, 0]
    components:
      - type: MeshCollider
        mesh: {asset: meshes/floor}
  - name: Ball
    position: [2, 2, 2]
    components:
      - type: RigidBody
      - type: SphereCollider
        radius: 0.5
)");
    EXPECT_EQ(LinesWith("meshes/floor"), 1) << "one warning for the asset, however many colliders use it";
    EXPECT_EQ(LinesWith("1 degenerate triangle"), 1);
    world.World().RunSeconds(2);
    // The floor is at y 0 and the radius is 0.5. The ball lands at x = z = 2, on the diagonal
    // shared by the two good triangles, so this also checks that there is no gap along that edge.
    EXPECT_NEAR(Object("Ball")->transform()->Position().y, 0.5f, 0.03f) << "it rests on the triangles";
    // Starts above both floors, so the nearest hit is Upper at y 5 and not Floor at 0.
    const auto hit = Physics::Raycast({1, 10, 1}, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, Get<MeshCollider>("Upper"));
    EXPECT_NEAR(hit->point.y, 5, 1e-4f);
    // Checked again after stepping and querying, since neither may repeat the warning.
    EXPECT_EQ(LinesWith("meshes/floor"), 1);
}

// The mesh reaches 5 m from its centre, and a scale of 2 takes that to 10. A ray at x 9 hits only
// if the scale is applied, and one at x 11 must still miss.
TEST_F(MeshColliderTest, ScaleStretchesTheTriangles) {
    world.LoadSceneText(R"(
scene: Floors
objects:
  - name: Floor
    scale: [2, 1, 2]
    components:
      - type: MeshCollider
        mesh: {asset: meshes/floor}
)");
    EXPECT_TRUE(Physics::Raycast({9, 1, 9}, Vector3::Down()));
    EXPECT_FALSE(Physics::Raycast({11, 1, 9}, Vector3::Down()));
}

// Only the mesh is refused. The body stays in the simulation, so after 0.2 s it must have dropped
// below its start at y 0.
TEST_F(MeshColliderTest, MeshOnADynamicBodyIsRefusedNamingTheObject) {
    world.LoadSceneText(R"(
scene: Floors
objects:
  - name: Raft
    components:
      - type: RigidBody
      - type: MeshCollider
        mesh: {asset: meshes/floor}
)");
    EXPECT_EQ(LinesWith("Raft: MeshCollider: a dynamic body cannot hold a triangle mesh"), 1);
    world.World().RunSeconds(0.2);
    EXPECT_LT(Object("Raft")->transform()->Position().y, 0) << "the body falls without the mesh";
}

// The missing mesh gives one log line, and the ray straight down through the object's position
// finds no shape.
TEST_F(MeshColliderTest, MissingMeshIsReportedAndCollidesWithNothing) {
    world.LoadSceneText(R"(
scene: Floors
objects:
  - name: Floor
    components:
      - type: MeshCollider
)");
    EXPECT_EQ(LinesWith("Floor: MeshCollider: no mesh is set"), 1);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::Down()));
}

// Meshes that cannot be used are refused when they load, naming the field.
struct BrokenMesh {
    // The triangles text is pasted as the YAML value of that field, and the error is a part of the
    // message expected for it.
    const char* name;
    const char* triangles;
    const char* error;
};

class BrokenMeshTest : public MeshColliderTest, public ::testing::WithParamInterface<BrokenMesh> {};

// The file has three vertices, so valid indices run from 0 to 2. The load must return null and
// fill in the error.
TEST_P(BrokenMeshTest, IsRefusedWhenItLoads) {
    content.Write("assets/meshes/broken.yaml",
                  std::string("type: Mesh\nvertices: [[0, 0, 0], [1, 0, 0], [0, 0, 1]]\ntriangles: ") +
                      GetParam().triangles + "\n");
    std::string error;
    EXPECT_EQ(AssetDatabase::Get().Load("meshes/broken", error), nullptr);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Four indices leave one over after the first triangle. Entries in the messages count from 0, so
// in [0, 1, 3] the bad value 3 is entry 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMeshTest,
    ::testing::Values(BrokenMesh{"PartTriangle", "[0, 1, 2, 0]",
                                 "Mesh.triangles: needs three vertex indices"},
                      BrokenMesh{"NoSuchVertex", "[0, 1, 3]", "Mesh.triangles: entry 2 names vertex 3"},
                      BrokenMesh{"NegativeIndex", "[0, -1, 2]", "Mesh.triangles: entry 1 names vertex -1"}),
    [](const ::testing::TestParamInfo<BrokenMesh>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::physics::test
