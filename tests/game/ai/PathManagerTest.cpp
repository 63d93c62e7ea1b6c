/*
 * Loads a small navmesh scene as text, asks its PathManager for a route and checks the ribbon that
 * results. The fixture writes the layer table and the path material first, then builds the world
 * on that folder, and Load fetches the guide from the scene just loaded. A request closes the
 * guide through canFindPath, the material's alpha fades in game time, and the guide opens again
 * when the fade ends, so most tests step the clock between requests. The remaining cases cover
 * refused requests, failed queries and the trail that runs along the route.
 */
#include "game/ai/PathManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleEffect.h"
#include "tests/TestSupport.h"

namespace {

using engine::Vector3;

// The player at one end of a floor with a wall across it, the destination marker behind the wall.
std::string Scene(const std::string& managerFields, bool withTarget = true, bool tagged = true) {
    // The wall is 14 wide and centred on x = -3, so it covers x from -10 to 4 and leaves a gap
    // only between 4 and the floor's edge at 10. Player and destination both stand at x = -5, so
    // the straight line between them is blocked and the route has to bend. The manager fields are
    // pasted into the PathManager component and need its eight-space indent. Doubled braces are
    // literal braces to fmt.
    return fmt::format(R"(scene: Guide
objects:
  - name: Floor
    layer: Ground
    components: [{{type: BoxCollider, size: [20, 1, 20], center: [0, -0.5, 0]}}]
  - name: Wall
    position: [-3, 1, 0]
    components: [{{type: BoxCollider, size: [14, 2, 0.4]}}]
  - name: Navigation
    components: [{{type: NavMesh, cellSize: 0.2, cellHeight: 0.1, tileSize: 32, walkableLayers: [Ground]}}]
  - name: Player
    tag: {}
    position: [-5, 0, -5]
  - name: School
    position: [-5, 0, 5]
    components: [{}]
  - name: Sparkle
    id: sparkle
    active: false
    children:
      - {{name: Trail, components: [{{type: ParticleEffect, playOnAwake: false}}]}}
  - name: Guide
    components:
      - type: PathManager
        pathOffset: 0.2
        pathWidth: 0.6
        pathMaterial: {{asset: materials/path}}
        GradientColor: {{colors: [[0, [1, 0.8, 0.2]], [1, [1, 0.5, 0.1]]], alphas: [[0, 1], [1, 1]]}}
        followObject: {{ref: sparkle}}
{})",
                       tagged ? "Player" : "Untagged", withTarget ? "{type: PathTarget}" : "{type: Curve}",
                       managerFields);
}

struct PathManagerTest : ::testing::Test {
    // Declared before the world, so it is destroyed after it and the folder outlasts the world
    // built on it.
    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
    PathManager* guide = nullptr;

    PathManagerTest() {
        content.Write("build.yaml", "scenes: []\nlayers:\n  10: Ground\n");
        content.Write("assets/materials/path.yaml", "type: Material\nblend: Transparent\nfloats: [{name: _Alpha, value: 0.5}]\n");
        world = std::make_unique<test::TestWorld>(content.Dir());
    }
    // Replaces the guide pointer, so one taken from an earlier scene must not be used after a
    // second Load. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void Load(const std::string& yaml) {
        world->LoadSceneText(yaml, "Guide");
        world->Frames(1);
        guide = PathManager::Instance();
        ASSERT_NE(guide, nullptr);
    }
    float Alpha() const { return guide->pathMaterial->GetFloat("_Alpha"); }
    engine::GameObject* PathLine() const { return engine::GameObject::Find("PathLine"); }
};

TEST_F(PathManagerTest, FindPathDrawsTheRaisedRouteFlatOnTheGroundAndFadesIt) {
    Load(Scene(""));
    guide->FindPath();
    EXPECT_FALSE(guide->canFindPath);
    // Start, at least one bend and the end: two corners would mean a straight line through the
    // wall.
    ASSERT_GE(guide->corners.size(), 3u) << "around the wall";
    // Fatal on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(guide->corners.size(), guide->path.corners.size());
    for (size_t i = 0; i < guide->corners.size(); ++i)
        EXPECT_FLOAT_EQ(guide->corners[i].y, guide->path.corners[i].y + 0.2f);
    engine::LineRenderer* line = guide->pathLine.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject(), PathLine());
    EXPECT_EQ(line->positions, guide->corners);
    EXPECT_FLOAT_EQ(line->startWidth, 0.6f);
    EXPECT_EQ(line->alignment, engine::LineAlignment::TransformZ);
    // With TransformZ alignment the ribbon's flat side follows its transform's forward axis, so a
    // forward y of -1 lays it level.
    EXPECT_NEAR(line->transform()->Forward().y, -1, 1e-5) << "its plane turned onto the ground, face up";

    // 0.5 for the visible time, then eleven steps of 0.05 s: 0.5, 0.45 ... 0.05, 0.
    std::vector<std::pair<double, float>> writes{{0, Alpha()}};
    const double start = engine::Time::GameTime();
    // The five-second limit ends the loop even if the guide never opens again.
    while (!guide->canFindPath && engine::Time::GameTime() - start < 5) {
        world->Frames(1);
        // Records an entry only when the alpha changes, so the list holds the starting 0.5 and
        // then one entry for each drop.
        if (Alpha() != writes.back().second) writes.push_back({engine::Time::GameTime() - start, Alpha()});
    }
    ASSERT_EQ(writes.size(), 11u);
    for (size_t i = 0; i < writes.size(); ++i) EXPECT_NEAR(writes[i].second, 0.5 - 0.05 * i, 1e-5) << i;
    // The first drop comes at about 2.1 s. Nine more drops 0.05 s apart end at 2.1 + 0.45 = 2.55
    // s, which is when the guide opens again.
    EXPECT_NEAR(writes[1].first, 2.1, 0.02);
    EXPECT_NEAR(engine::Time::GameTime() - start, 2.55, 0.02);
    EXPECT_NE(PathLine(), nullptr) << "the ribbon stays, faded out, until the next request";
}

TEST_F(PathManagerTest, RequestsAreIgnoredUntilTheFadeHasEndedThenReplaceTheRibbon) {
    Load(Scene(""));
    guide->FindPath();
    // A handle, not an address: a new ribbon may be allocated where the old one was.
    const engine::Ref<engine::GameObject> first = PathLine();
    world->World().RunSeconds(1);
    guide->FindPath();
    // 2.2 s after the request, between the first drop at 2.1 s and the end at 2.55 s.
    world->World().RunSeconds(1.2);  // in the fade
    guide->FindPath();
    ASSERT_TRUE(first.IsSet()) << "the ignored requests leave the ribbon alone";
    EXPECT_EQ(first, PathLine());
    // Brings the total to 2.7 s, past the end of the fade.
    world->World().RunSeconds(0.5);
    ASSERT_TRUE(guide->canFindPath);
    guide->FindPath();
    EXPECT_FALSE(guide->canFindPath);
    // The old ribbon is checked only after a frame has run, not straight after the request.
    world->Frames(1);
    EXPECT_FALSE(first.IsSet()) << "the old ribbon is gone";
    EXPECT_NE(PathLine(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<engine::LineRenderer>().size(), 1u);
    // The fade left the alpha at 0, so the new request has to put the material's starting value
    // back.
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
}

TEST_F(PathManagerTest, WithoutAPlayerOrADestinationNothingIsDrawnAndTheGuideStaysOpen) {
    struct Case {
        bool tagged, target;
        const char* error;
    };
    for (const Case& c : {Case{false, true, "No Player TAG Found"}, Case{true, false, "No Path Found"}}) {
        SCOPED_TRACE(c.error);
        Load(Scene("", c.target, c.tagged));
        // A PathLine object is already there after loading. A refused request must leave that same
        // object in place, which the handle comparison below proves.
        const engine::Ref<engine::GameObject> before = PathLine();
        guide->FindPath();
        EXPECT_TRUE(world->Log().Contains(c.error));
        EXPECT_TRUE(guide->canFindPath);
        EXPECT_TRUE(before.IsSet());
        EXPECT_EQ(before, PathLine());
        EXPECT_TRUE(guide->corners.empty());
    }
}

// A query that fails draws the last route again at the same height, not raised once more; with no
// route yet there is nothing to draw.
TEST_F(PathManagerTest, AFailedQueryDrawsTheLastRouteAtTheSameHeight) {
    Load(Scene(""));
    // The floor reaches only 10 units from the origin, so (50, 0, 50) is off the navmesh and the
    // query has no start.
    engine::GameObject::Find("Player")->transform()->SetPosition({50, 0, 50});
    guide->FindPath();
    EXPECT_TRUE(guide->corners.empty());
    EXPECT_TRUE(world->Log().Contains("no route to draw"));
    // Longer than the 2.55 s cycle, so the guide accepts the next request whether or not the
    // failed one closed it.
    world->World().RunSeconds(3);

    engine::GameObject::Find("Player")->transform()->SetPosition({-5, 0, -5});
    guide->FindPath();
    const std::vector<Vector3> drawn = guide->corners;
    world->World().RunSeconds(3);
    engine::GameObject::Find("Player")->transform()->SetPosition({50, 0, 50});
    // Twice, because an offset added again to the stored corners would grow with each failure:
    // 0.2, then 0.4, then 0.6.
    for (int i = 0; i < 2; ++i) {
        guide->FindPath();
        EXPECT_EQ(guide->corners, drawn);
        world->World().RunSeconds(3);
    }
}

// The trail sparkle runs along the route at followSpeed while the ribbon is redrawn from the player
// every frame in the trail's colours; past the last corner the trail stops.
TEST_F(PathManagerTest, TheTrailRunsAlongTheRouteWhileTheRibbonFollowsThePlayer) {
    Load(Scene("        hasFollowTrail: true\n        followSpeed: 6\n"));
    guide->FindPath();
    engine::GameObject* sparkle = nullptr;
    // Searches inactive objects too, since Sparkle is inactive in the scene data. If the guide
    // failed to switch it on, the next assertion reports that rather than a missing object.
    for (engine::GameObject* o : engine::GameObject::AllObjects(true))
        if (o->Name() == "Sparkle") sparkle = o;
    ASSERT_TRUE(sparkle && sparkle->ActiveSelf());
    engine::ParticleEffect* trail = guide->pathTrail.Get();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->IsEmitting());
    Vector3 last = sparkle->transform()->Position();
    engine::Ref<engine::GameObject> ribbon = PathLine();
    int redraws = 0;
    for (int frame = 0; frame < 60 * 6 && trail->IsEmitting(); ++frame) {
        world->Frames(1);
        const Vector3 now = sparkle->transform()->Position();
        // One frame may move the sparkle by at most speed times frame time, for example 6 × 1/60 =
        // 0.1 units, so a jump to a corner would fail.
        EXPECT_LE(engine::Distance(now, last), 6 * engine::Time::DeltaTime() + 1e-4);
        last = now;
        // The handle still refers to the previous frame's ribbon and reads as unset once that
        // object has been destroyed.
        if (!ribbon.IsSet()) ++redraws;  // replaced this frame
        ribbon = PathLine();
        EXPECT_EQ(guide->pathLine->colorGradient.Evaluate(0), guide->GradientColor.Evaluate(0));
    }
    EXPECT_FALSE(trail->IsEmitting());
    EXPECT_GT(redraws, 60);
    // The trail may stop up to about one unit short of the last corner.
    EXPECT_LT(engine::Distance(last, guide->corners.back()), 1.01) << "it stops by the last corner";
}

}  // namespace
