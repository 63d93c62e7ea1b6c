/*
 * Checks building, querying and caching the navigation mesh by loading scene text into a test
 * world. Load runs one frame, after which Surface gives access to the mesh component's report and
 * the static NavMesh queries answer for the loaded scene. The cache tests load several times
 * within one test, relying on the cache file left by the previous load, so the order of their
 * loads matters.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"
#include "tests/engine/nav/NavTestSupport.h"

namespace {

using engine::NavPath;
using engine::NavPathStatus;
using engine::Vector3;

float Length(const NavPath& path) {
    float length = 0;
    // Starting at 1 makes a path with no corner or a single one come out as length 0.
    for (size_t i = 1; i < path.corners.size(); ++i) length += engine::Distance(path.corners[i - 1], path.corners[i]);
    return length;
}

// A wall across the floor from x = -10 to x = 4, a 0.8 m high platform, and a 0.5 m box on the
// Furniture layer.
std::string Room(const std::string& extra = "") {
    // Only the Ground layer is walkable. The platform's top counts as ground but is too high to
    // step onto, and the wall and the crate only block.
    return test::NavScene(test::NavMeshObject() + test::NavFloor() +
                          test::NavBox("Wall", {-3, 1, 0}, {14, 2, 0.4f}, "Furniture") +
                          test::NavBox("Platform", {6, 0.4f, 6}, {2, 0.8f, 2}) +
                          test::NavBox("Crate", {-7, 0.25f, -7}, {2, 0.5f, 2}, "Furniture") + extra);
}

const std::string kLink = R"(  - name: Ramp
    position: [6, 0, 4]
    components: [{type: NavLink, start: [0, 0, 0], end: [0, 0.8, 2]}]
)";

struct NavMeshTest : ::testing::Test {
    test::TempContent content;
    test::TestWorld world{test::PreparedNavContent(content)};

    // Looked up again on every call, because each load brings in a new scene and a pointer from
    // the earlier one should not be kept.
    engine::NavMesh* Surface() {
        engine::GameObject* o = engine::GameObject::Find("Navigation");
        return o ? o->GetComponent<engine::NavMesh>() : nullptr;
    }
    // Asks the engine for the path, using the same scene name "Nav" that Load passes; the two must
    // stay in step for the cache tests to find the file.
    std::string CacheFile() const { return engine::NavSystem::CachePath(world.DataDir(), "Nav"); }
    void Load(const std::string& yaml) {
        world.LoadSceneText(yaml, "Nav");
        world.Frames(1);
    }
};

TEST_F(NavMeshTest, PathGoesAroundAWallAndIsComplete) {
    Load(Room());
    ASSERT_TRUE(Surface()->built);
    NavPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, path));
    EXPECT_EQ(path.status, NavPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5, 0.05);
    EXPECT_NEAR(path.corners.back().z, 5, 0.05);
    bool passedTheEnd = false;
    // The wall ends at x = 4, so a route round it must have a corner beyond that.
    for (Vector3 c : path.corners) passedTheEnd |= c.x > 4;
    EXPECT_TRUE(passedTheEnd) << "the route rounds the wall's end";
    EXPECT_GT(Length(path), 20);
}

// Ground on a walkable layer within the step height is walkable; the same box on another layer only
// blocks, and the floor around it keeps the agent's radius away from it.
TEST_F(NavMeshTest, OnlyWalkableLayersGiveGroundAndOthersBlock) {
    Load(Room());
    Vector3 hit;
    // The crate reaches 1 m to each side of its centre, so the nearest floor lies outside the 0.5
    // search distance.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({-7, 0.5f, -7}, 0.5f, hit)) << "the crate's top";
    EXPECT_TRUE(engine::NavMesh::SamplePosition({6, 0.8f, 6}, 0.5f, hit)) << "the platform's top";
    EXPECT_NEAR(hit.y, 0.8, 0.15);
    EXPECT_TRUE(engine::NavMesh::SamplePosition({-5, 0, -5}, 0.5f, hit));
    EXPECT_NEAR(hit.y, 0, 0.15);
}

TEST_F(NavMeshTest, AnUnreachablePlaceGivesAPartialPathAndAJumpLinkMakesItComplete) {
    Load(Room());
    NavPath path;
    // A partial path still counts as found: the call returns true and the status tells the
    // difference.
    ASSERT_TRUE(engine::NavMesh::CalculatePath({6, 0, 0}, {6, 0.8f, 6}, path));
    EXPECT_EQ(path.status, NavPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().y, 0.2) << "stops on the floor beside the platform";

    Load(Room(kLink));
    ASSERT_TRUE(engine::NavMesh::CalculatePath({6, 0, 0}, {6, 0.8f, 6}, path));
    EXPECT_EQ(path.status, NavPathStatus::PathComplete);
    EXPECT_NEAR(path.corners.back().y, 0.8, 0.15);
}

// A mesh stage wound face down still carries agents (mesh triangles have two faces); a capsule pillar
// and a sphere block the floor under them; a dynamic body does not count.
TEST_F(NavMeshTest, EveryColliderShapeCountsAndRigidBodiesDoNot) {
    // The mesh asset has to be on disk before the scene that refers to it is loaded.
    content.Write("assets/meshes/stage.yaml", R"(type: Mesh
vertices: [[-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1]]
triangles: [0, 1, 2, 0, 2, 3]
)");
    Load(test::NavScene(test::NavMeshObject() + test::NavFloor() + R"(  - name: Stage
    layer: Ground
    position: [-5, 0.2, 5]
    components: [{type: MeshCollider, mesh: {asset: meshes/stage}}]
  - name: Pillar
    layer: Furniture
    position: [5, 0, 5]
    components: [{type: CapsuleCollider, radius: 0.5, height: 3, center: [0, 1.5, 0]}]
  - name: Ball
    layer: Furniture
    position: [5, 0.5, -5]
    components: [{type: SphereCollider, radius: 0.6}]
  - name: Crate
    layer: Furniture
    position: [-5, 0.5, -5]
    components: [{type: RigidBody}, {type: BoxCollider}]
)"));
    struct Case {
        const char* what;
        Vector3 at;
        bool onMesh;
    };
    // A pillar of radius 0.5 plus the agent radius of 0.3 clears about 0.8 of floor around it,
    // more than the 0.3 searched, so no nearby ground is found by accident. The dynamic crate
    // leaves the floor beneath it usable.
    const Case cases[] = {
        {"the stage's top", {-5, 0.2f, 5}, true},
        {"under the pillar", {5, 0, 5}, false},
        {"under the ball", {5, 0, -5}, false},
        {"under the dynamic crate", {-5, 0, -5}, true},
    };
    for (const Case& c : cases) {
        Vector3 hit;
        EXPECT_EQ(engine::NavMesh::SamplePosition(c.at, 0.3f, hit), c.onMesh) << c.what;
        // The height is compared only where a place was expected on the mesh; otherwise there is
        // no hit to judge.
        if (c.onMesh) {
            EXPECT_NEAR(hit.y, c.at.y, 0.15) << c.what;
        }
    }
}

TEST_F(NavMeshTest, EndsOffTheMeshFindNoPath) {
    Load(Room());
    NavPath path;
    // A leftover corner from earlier use, to show that a failed query clears the path instead of
    // leaving the old route in it.
    path.corners = {{1, 2, 3}};
    EXPECT_FALSE(engine::NavMesh::CalculatePath({-5, 0, -5}, {50, 0, 50}, path));
    EXPECT_EQ(path.status, NavPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, SecondLoadReadsTheCacheAndChangedContentBuildsAgain) {
    Load(Room());
    ASSERT_TRUE(std::filesystem::exists(CacheFile()));
    EXPECT_FALSE(Surface()->fromCache);
    // Copied as plain values, since the component they come from belongs to the scene that the
    // next load replaces.
    const uint64_t key = Surface()->contentKey;
    const int tiles = Surface()->tileCount;
    NavPath built, cached;
    engine::NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, built);

    Load(Room());
    EXPECT_TRUE(Surface()->fromCache);
    EXPECT_EQ(Surface()->contentKey, key);
    EXPECT_EQ(Surface()->tileCount, tiles);
    engine::NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, cached);
    // Compared exactly: a mesh read from the cache must give the very same corners as the freshly
    // built one.
    EXPECT_EQ(cached.corners, built.corners);

    // The added link changes the content key, so the existing cache file no longer matches and the
    // mesh is built anew.
    Load(Room(kLink));
    EXPECT_FALSE(Surface()->fromCache);
    EXPECT_NE(Surface()->contentKey, key);
}

TEST_F(NavMeshTest, DamagedCacheIsReplacedByAFreshBuild) {
    Load(Room());
    {
        // Opening for both reading and writing keeps the existing contents, so only 8 bytes change
        // and the length stays the same. The enclosing block closes the file, which flushes the
        // damage to disk before the next load.
        std::fstream file(CacheFile(), std::ios::in | std::ios::out | std::ios::binary);
        // Offset 200 lies past the header, in the part covered by the checksum.
        file.seekp(200);
        file.write("garbage!", 8);
    }
    Load(Room());
    EXPECT_FALSE(Surface()->fromCache);
    EXPECT_TRUE(Surface()->built);
    EXPECT_TRUE(world.Log().Contains("is not used: checksum does not match"));
    Load(Room());
    EXPECT_TRUE(Surface()->fromCache) << "the rebuilt mesh was written back";
}

TEST_F(NavMeshTest, BadSettingsOrNothingToBuildOnReportAnErrorAndLeaveNoMesh) {
    struct Case {
        std::string scene;
        std::string error;
    };
    // The first scene has valid settings but no collider. The second has a floor, so its slope of
    // 95 is the only thing that can be refused.
    const Case cases[] = {
        {test::NavScene(test::NavMeshObject()), "NavMesh on Navigation: no static colliders to build on"},
        {test::NavScene(test::NavMeshObject("        maxSlope: 95\n") + test::NavFloor()), "maxSlope must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Load(c.scene);
        EXPECT_FALSE(Surface()->built);
        EXPECT_TRUE(world.Log().Contains(c.error));
        NavPath path;
        // After a failed build there is no mesh to query, so even a short path over open floor is
        // not found.
        EXPECT_FALSE(engine::NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
    }
}

}  // namespace
