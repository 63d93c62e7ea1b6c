/*
 * Runs navigation agents through whole world frames in a small room built from scene text, and
 * checks where they end up and what they report on the way. A typical test loads the room through
 * the fixture, sets a destination, steps frames and then reads the agent and its transform.
 * Requests are answered during a later frame, so frames must run between a call and the checks on
 * its outcome. Settle does this waiting for the tests that need the agent to arrive.
 */
#include "engine/nav/NavAgent.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/DebugLines.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/WorldDump.h"
#include "tests/engine/nav/NavTestSupport.h"

namespace {

using engine::NavAgent;
using engine::NavPathStatus;
using engine::Vector3;

// Distance in the x-z plane. Height is left out because the mesh may lie slightly off the real
// floor; tests that care about y check it separately with a tolerance of 0.15.
float Flat(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// A wall across the floor from x = -10 to x = 4, and a 0.8 m platform reached by a jump link.
std::string Room(const std::string& agents) {
    // The wall is 14 long and centred on x = -3, so it spans -10 to 4 and leaves the gap from x =
    // 4 to the floor's edge at 10 as the way round. Furniture is not among the walkable layers, so
    // the wall only blocks. The link's points are relative to its object: its end lands at (6,
    // 0.8, 6), the middle of the platform's top.
    return test::NavScene(test::NavMeshObject() + test::NavFloor() +
                          test::NavBox("Wall", {-3, 1, 0}, {14, 2, 0.4f}, "Furniture") +
                          test::NavBox("Platform", {6, 0.4f, 6}, {2, 0.8f, 2}) + R"(  - name: Hop
    position: [6, 0, 4]
    components: [{type: NavLink, start: [0, 0, 0], end: [0, 0.8, 2]}]
)" + agents);
}

struct NavAgentTest : ::testing::Test {
    // The folder must be declared before the world: members are built in this order and destroyed
    // in reverse, so the content exists for as long as the world does.
    test::TempContent content;
    test::TestWorld world{test::PreparedNavContent(content)};

    // Loads the room with the given agents and runs one frame, so that the mesh and the agents are
    // in place. Returns null if the named object or its agent component is not found.
    NavAgent* Load(const std::string& agents, const char* name = "Agent") {
        world.LoadSceneText(Room(agents), "Nav");
        world.Frames(1);
        engine::GameObject* o = engine::GameObject::Find(name);
        return o ? o->GetComponent<NavAgent>() : nullptr;
    }
    /// Frames until the agent's velocity is zero and no path is pending, at most `limit`.
    int Settle(const NavAgent& a, int limit) {
        // A frame runs before the first check, because an agent that was just given a destination
        // still has zero velocity. The result is the index of the frame in which it came to rest,
        // or `limit` if it never did, so callers test for a result below the limit they passed. An
        // agent with nothing to do settles at 0.
        for (int i = 0; i < limit; ++i) {
            world.Frames(1);
            if (!a.pathPending && a.velocity == Vector3::Zero()) return i;
        }
        return limit;
    }
};

TEST_F(NavAgentTest, WalksAroundTheWallAndStopsWithinStoppingDistance) {
    NavAgent* a = Load(test::NavAgentObject("Agent", {-5, 0, -5}, "        speed: 3\n        stoppingDistance: 0.5\n"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isOnNavMesh);
    a->SetDestination({-5, 0, 5});
    EXPECT_TRUE(a->pathPending) << "until the next crowd update";
    world.Frames(1);
    EXPECT_FALSE(a->pathPending);
    EXPECT_TRUE(a->hasPath);
    EXPECT_EQ(a->pathStatus, NavPathStatus::PathComplete);
    // The straight line is only 10 long, but it is blocked. By way of the wall's end at (4, 0)
    // each half is at least sqrt(81 + 25) = 10.3, so a real detour exceeds 20.
    EXPECT_GT(a->remainingDistance, 20);
    world.Frames(30);
    EXPECT_NEAR(a->velocity.Magnitude(), 3, 0.5);
    EXPECT_LT(Settle(*a, 900), 900);
    const Vector3 at = a->transform()->Position();
    // The stopping distance of 0.5 plus 0.1 of slack.
    EXPECT_LE(Flat(at, {-5, 0, 5}), 0.6);
    EXPECT_LE(a->remainingDistance, 0.5);
    EXPECT_TRUE(a->hasPath);
    EXPECT_EQ(a->velocity, Vector3::Zero()) << "exactly";
    EXPECT_LT(a->transform()->Forward().x, -0.7) << "turned toward where it went last: west";
}

TEST_F(NavAgentTest, StoppedAgentHoldsItsPlaceAndGoesOnWhenReleased) {
    NavAgent* a = Load(test::NavAgentObject("Agent", {-5, 0, -5}));
    a->SetDestination({5, 0, -5});
    world.Frames(30);
    a->isStopped = true;
    EXPECT_LT(Settle(*a, 120), 120);
    const Vector3 held = a->transform()->Position();
    world.Frames(30);
    // Exact equality: a stopped agent may not drift even slightly over these 30 frames.
    EXPECT_EQ(a->transform()->Position(), held);
    EXPECT_TRUE(a->hasPath) << "the path is kept";
    a->isStopped = false;
    world.Frames(10);
    EXPECT_GT(a->velocity.Magnitude(), 0.5);
    EXPECT_LT(Settle(*a, 600), 600);
    EXPECT_LE(Flat(a->transform()->Position(), {5, 0, -5}), 0.25);
    EXPECT_EQ(a->remainingDistance, 0) << "without a stopping distance it counts as there";
}

TEST_F(NavAgentTest, WarpMovesToTheMeshAndKeepsTheDestination) {
    NavAgent* a = Load(test::NavAgentObject("Agent", {-5, 0, -5}));
    a->SetDestination({-5, 0, -8});
    world.Frames(5);
    // The target is 0.3 above the floor, so the warp has to bring the agent down onto the mesh.
    EXPECT_TRUE(a->Warp({-8, 0.3f, 8}));
    EXPECT_LE(Flat(a->transform()->Position(), {-8, 0, 8}), 0.01);
    EXPECT_NEAR(a->transform()->Position().y, 0, 0.15) << "on the mesh";
    EXPECT_FALSE(a->Warp({50, 0, 50})) << "nowhere near the mesh";
    EXPECT_LT(Settle(*a, 1200), 1200);
    // The destination set before the warp lies on the other side of the wall, so reaching it shows
    // that it was kept and the route planned anew, and that the failed warp did no harm.
    EXPECT_LE(Flat(a->transform()->Position(), {-5, 0, -8}), 0.25) << "around the wall again";
}

// A short move by code slides the agent along the mesh; a move through the wall warps it there.
TEST_F(NavAgentTest, MovesOfItsObjectByCodeArePickedUp) {
    NavAgent* a = Load(test::NavAgentObject("Agent", {-5, 0, -5}));
    a->transform()->SetPosition({-5.2f, 0, -5.1f});
    world.Frames(1);
    EXPECT_LE(Flat(a->transform()->Position(), {-5.2f, 0, -5.1f}), 0.01);
    // The wall at z = 0 lies between the old place and this one, so sliding along the mesh could
    // not get there.
    a->transform()->SetPosition({-5, 0, 5});
    world.Frames(1);
    EXPECT_LE(Flat(a->transform()->Position(), {-5, 0, 5}), 0.01);
    a->SetDestination({-5, 0, 7});
    EXPECT_LT(Settle(*a, 300), 300);
    EXPECT_LE(Flat(a->transform()->Position(), {-5, 0, 7}), 0.25) << "planned from the new side";
}

TEST_F(NavAgentTest, CrossesTheJumpLinkOntoThePlatform) {
    NavAgent* a = Load(test::NavAgentObject("Agent", {6, 0, 0}, "        speed: 2\n"));
    a->SetDestination({6, 0.8f, 6.3f});
    bool onLink = false;
    // The agent also stands still before it sets off, so rest counts as the end only once the link
    // has been entered and left again.
    for (int i = 0; i < 600 && !(onLink && a->velocity == Vector3::Zero() && !a->isOnOffMeshLink); ++i) {
        world.Frames(1);
        // The flag is set only during the crossing, so it is collected over the frames instead of
        // being read at the end.
        onLink |= a->isOnOffMeshLink;
    }
    EXPECT_TRUE(onLink);
    EXPECT_EQ(a->pathStatus, NavPathStatus::PathComplete);
    EXPECT_NEAR(a->transform()->Position().y, 0.8, 0.15);
}

TEST_F(NavAgentTest, TwoAgentsWalkingAtEachOtherPassWithoutOverlapping) {
    const std::string agents = test::NavAgentObject("Left", {-8, 0, 5}) + test::NavAgentObject("Right", {8, 0, 5});
    // Both agents come from one scene, so the returned pointer is not used and each is looked up
    // by name below.
    Load(agents, "Left");
    NavAgent* left = engine::GameObject::Find("Left")->GetComponent<NavAgent>();
    NavAgent* right = engine::GameObject::Find("Right")->GetComponent<NavAgent>();
    left->SetDestination({8, 0, 5});
    right->SetDestination({-8, 0, 5});
    // Larger than any distance on the 20 m floor, so the first frame replaces it.
    float closest = 100;
    for (int i = 0; i < 600; ++i) {
        world.Frames(1);
        // The minimum is taken over all frames, because the end positions say nothing about how
        // closely the two passed.
        closest = std::min(closest, Flat(left->transform()->Position(), right->transform()->Position()));
    }
    EXPECT_GT(closest, 0.4) << "radii 0.3 each";
    EXPECT_LE(Flat(left->transform()->Position(), {8, 0, 5}), 0.3);
    EXPECT_LE(Flat(right->transform()->Position(), {-8, 0, 5}), 0.3);
}

TEST_F(NavAgentTest, DestinationFarFromTheMeshIsInvalid) {
    NavAgent* a = Load(test::NavAgentObject("Agent", {-5, 0, 5}));
    a->SetDestination({50, 0, 50});
    world.Frames(1);
    EXPECT_EQ(a->pathStatus, NavPathStatus::PathInvalid);
    EXPECT_FALSE(a->hasPath);
    EXPECT_FALSE(a->pathPending);
}

TEST_F(NavAgentTest, WithoutUpdatePositionTheObjectStaysWhileTheAgentSteers) {
    NavAgent* a = Load(test::NavAgentObject("Agent", {-5, 0, -5}, "        updatePosition: false\n"));
    const Vector3 start = a->transform()->Position();
    a->SetDestination({5, 0, -5});
    world.Frames(30);
    EXPECT_GT(a->velocity.Magnitude(), 1);
    // The agent's own velocity shows it is steering, while the transform must stay exactly where
    // it was.
    EXPECT_EQ(a->transform()->Position(), start);
}

// An agent enabled before any mesh exists waits, and is placed once one is built.
TEST_F(NavAgentTest, AgentWithoutAMeshWaitsUntilOneIsBuilt) {
    // The mesh object is written out here because it has to start inactive, so that no mesh exists
    // when the agent is enabled.
    world.LoadSceneText(test::NavScene(test::NavFloor() + test::NavAgentObject("Agent", {1, 0, 1}) + R"(  - name: Navigation
    active: false
    components: [{type: NavMesh, cellSize: 0.2, tileSize: 32}]
)"),
                        "Nav");
    world.Frames(2);
    NavAgent* a = engine::GameObject::Find("Agent")->GetComponent<NavAgent>();
    EXPECT_FALSE(a->isOnNavMesh);
    a->SetDestination({3, 0, 1});
    world.Frames(2);
    EXPECT_FALSE(a->isOnNavMesh);
    // The request is kept as pending, not rejected, so the agent can set off by itself once a mesh
    // appears.
    EXPECT_TRUE(a->pathPending);
    // Navigation is still inactive here, so the search has to include inactive objects.
    for (engine::GameObject* o : engine::GameObject::AllObjects(true))
        if (o->Name() == "Navigation") o->SetActive(true);
    // The pending path keeps Settle from returning before the mesh has been built and the route
    // planned.
    EXPECT_LT(Settle(*a, 300), 300);
    EXPECT_TRUE(a->isOnNavMesh);
    EXPECT_LE(Flat(a->transform()->Position(), {3, 0, 1}), 0.25);
}

TEST_F(NavAgentTest, RunDumpShowsTheAgentsFields) {
    NavAgent* a = Load(test::NavAgentObject("Agent", {-5, 0, -5}));
    a->SetDestination({5, 0, -5});
    world.Frames(10);
    const nlohmann::ordered_json dump = engine::DumpWorld(world.World(), {});
    // Points into `dump`, which therefore has to outlive it. It stays null if the agent is missing
    // from the dump, and the assertion below stops the test before it is dereferenced.
    const nlohmann::ordered_json* fields = nullptr;
    for (const auto& object : dump["scenes"][0]["objects"])
        if (object["name"] == "Agent")
            for (const auto& c : object["components"])
                if (c["type"] == "NavAgent") fields = &c["fields"];
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ((*fields)["destination"], nlohmann::ordered_json::parse("[5, 0, -5]"));
    EXPECT_EQ((*fields)["pathStatus"], "PathComplete");
    EXPECT_EQ((*fields)["hasPath"], true);
    EXPECT_GT((*fields)["remainingDistance"].get<double>(), 5);
    EXPECT_GT((*fields)["velocity"][0].get<double>(), 0.5);
}

// F3 switches the drawing of the mesh and the agents' paths on and off; the lines last one frame.
TEST_F(NavAgentTest, DebugKeyTogglesTheDrawingOfTheMeshAndPaths) {
    NavAgent* a = Load(test::NavAgentObject("Agent", {-5, 0, -5}));
    a->SetDestination({5, 0, -5});
    size_t drawn = 0;
    // The lines are counted during the render phase, since they are gone once the frame has ended
    // and a count taken after Frames would be 0 either way.
    world.World().AddPhase(engine::FramePhase::Render, 0,
                           [&] { drawn = engine::DebugLines::Get().Lines().size(); });
    world.Frames(2);
    EXPECT_EQ(drawn, 0u);
    engine::Input::Get().PressKey("F3");
    world.Frames(1);
    EXPECT_TRUE(engine::GameObject::Find("Navigation")->GetComponent<engine::NavMesh>()->debugDraw);
    EXPECT_GT(drawn, 20u);
    world.Frames(1);
    EXPECT_EQ(engine::DebugLines::Get().Lines().size(), 0u) << "dropped at the end of the frame";
    engine::Input::Get().PressKey("F3");
    world.Frames(1);
    EXPECT_EQ(drawn, 0u);
}

}  // namespace
