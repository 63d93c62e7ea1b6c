// Non-player characters' frame cost: 200 grown-ups on a navigation mesh, each with the full state
// machine of the content's patrolling grown-up (walking its round, its motor fed from its agent, its
// animation read back, its head look-at set) and a sight test that reaches the player and casts its ray
// every frame (a wall between keeps them all on their rounds). Timed: every character's frame update and
// physics-step agent sync, the crowd update and the animation excluded. Goal: at most 5 µs a character.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ik/LookAtIK.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/vehicle/Car.h"
#include "game/ai/AICondition.h"
#include "game/ai/AIController.h"
#include "game/ai/AIState.h"
#include "game/ai/LookForPlayerCondition.h"
#include "game/ai/WayPointGenerator.h"
#include "game/ai/WaypointPatrolTimer.h"
#include "game/core/GameManager.h"
#include "game/player/Grounder.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A layer of its own for the ground, so that the navigation mesh and the characters' ground mask
// can pick it out from the wall, which stays on layer 0.
constexpr int kGround = 10;

GameObject* Box(const char* name, Vector3 at, Vector3 size, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
}

// The scene that is measured. The world is declared before the list and built first, and the
// pointers in npcs are to components living in it, so they are valid only as long as the Town is.
struct Town {
    engine::World world;
    std::vector<Lume::AIController*> npcs;

    explicit Town(int n)
        : world(bench::ContentWorld()) {
        world.CreateScene("Bench", "", 0);
        auto& assets = engine::AssetDatabase::Get();
        // The box is 1 thick and centred at -0.5, so its top is at height 0, where the characters
        // and the player are placed.
        Box("Ground", {0, -0.5f, 10}, {60, 1, 60}, kGround);
        // The wall stands at z 24, between the characters, who start below z 20, and the player at
        // z 27. It is as wide as the ground, 60, so no straight line within the yard passes beside
        // it.
        Box("Wall", {0, 1.5f, 24}, {60, 3, 0.4f});
        GameObject* navigation = GameObject::Create("Navigation");
        auto* mesh = navigation->AddComponent<engine::NavMesh>();
        mesh->cellSize = 0.2f;
        mesh->cellHeight = 0.1f;
        mesh->walkableLayers = engine::LayerMask{1u << kGround};

        GameObject* player = GameObject::Create("Player");
        player->SetTag("Player");
        player->transform()->SetPosition({0, 0, 27});
        auto* playerAnimator = player->AddComponent<engine::AnimationController>();
        GameObject* box = Box("Detection", {0, 0.9f, 27}, {0.6f, 1.8f, 0.6f});
        box->SetTag("PlayerDetectionBox");
        box->GetComponent<engine::BoxCollider>()->isTrigger = true;
        box->transform()->SetParent(player->transform());
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition({40, 0, 40});
        // The car stands at x 40, beyond the ground's edge at x 30; being kinematic, it does not
        // fall.
        car->AddComponent<engine::RigidBody>()->isKinematic = true;
        auto* gm = GameObject::Create("GameManager")->AddComponent<Lume::GameManager>();
        // The manager refers to the player's animation controller and transform and to the car, so
        // those are made first.
        gm->Player = playerAnimator;
        gm->PlayerLookAtTarget = player->transform();
        gm->Car = car->AddComponent<engine::Car>();

        // The content's round, with a sight test that reaches across the whole yard.
        const auto* notice = assets.Load<Lume::LookForPlayerCondition>("ai/grownup_notice");
        auto look = std::make_unique<Lume::LookForPlayerCondition>();
        // The farthest starting place, (-20, 0), is about 34 from the player, well within 100.
        // Distance therefore does not end the sight test early. The hearing radii are still those
        // of the content.
        look->viewRadius = 100;
        look->viewAngle = 120;
        look->hearCloseRadius = notice->hearCloseRadius;
        look->hearFarRadius = notice->hearFarRadius;
        const auto* round = assets.Load<Lume::AIState>("ai/grownup_patrol");
        auto patrol = std::make_unique<Lume::AIState>();
        // The round is copied into a new state, and only the condition of its first transition is
        // exchanged. The content's patrol must therefore have at least one transition, and the
        // order of its transitions matters here.
        patrol->Actions = round->Actions;
        patrol->Transitions = round->Transitions;
        // The database takes the object over from the unique_ptr; the pointer it returns is what
        // the state keeps.
        patrol->Transitions[0].Condition = static_cast<Lume::AICondition*>(assets.Add("bench/look", std::move(look)));
        auto* state = static_cast<Lume::AIState*>(assets.Add("bench/patrol", std::move(patrol)));

        GameObject* route = GameObject::Create("Route");
        auto* waypoints = route->AddComponent<WayPointGenerator>();
        // Two points make a diagonal of about 43 across the yard, on the characters' side of the
        // wall.
        for (Vector3 at : {Vector3{-20, 0, 2}, Vector3{20, 0, 18}}) {
            GameObject* w = GameObject::Create("Waypoint");
            w->transform()->SetPosition(at);
            w->AddComponent<WaypointPatrolTimer>();
            waypoints->waypoints.emplace_back(w->transform());
        }

        auto* controller = assets.Load<engine::AnimationControllerAsset>("anim/npc");
        auto* probe = assets.Load<Lume::Grounder>("probes/biped");
        // The characters start on a square grid, rounded up to hold them. For 200 the side is 15:
        // number 199 is in column 4, row 13, at x -9.3 and z 17.3. Neighbours are 2.7 apart in x
        // and 1.3 in z, more than the 0.6 width of a capsule, so none start inside another.
        const int side = static_cast<int>(std::ceil(std::sqrt(n)));
        // State, route, animation controller and ground probe are shared by the whole crowd; body,
        // eyes and agent are made per character.
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("Npc");
            go->transform()->SetPosition({-20 + 40.0f * (i % side) / side, 0, 20.0f * (i / side) / side});
            bench::AddWalker(go, controller, probe, engine::LayerMask{1u << kGround}, 0.5f);
            GameObject* eyes = GameObject::Create("Eyes");
            eyes->transform()->SetParent(go->transform(), false);
            // Eye height is 1.6 above the character's origin, just under the top of the 1.7
            // capsule.
            eyes->transform()->SetLocalPosition({0, 1.6f, 0});
            eyes->AddComponent<engine::LookAtIK>();
            GameObject* agent = GameObject::Create("Agent");
            agent->transform()->SetParent(go->transform(), false);
            agent->AddComponent<engine::NavAgent>();
            auto* ai = go->AddComponent<Lume::AIController>();
            ai->CurrentState = state;
            ai->RemainInState = assets.Load<Lume::AIState>("ai/remain");
            ai->Waypoints = waypoints;
            ai->Eyes = eyes->transform();
            ai->StoppingDistance = 0.5f;
            npcs.push_back(ai);
        }
        world.RunFrames(120);  // the mesh built, the player found, everybody on the way
    }
};

// One iteration handles the whole crowd once, so at 5 µs a character the 200 may take 1000 µs
// together. Building the town and its 120 warm-up frames happen before the timed loop.
void BM_NpcFrame(benchmark::State& state) {
    Town town(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Lume::AIController* npc : town.npcs) {
            // The two methods are called directly rather than through a world frame, which keeps
            // the crowd update, physics and animation out of the measurement. The order is the
            // frame update, then the physics-step sync.
            npc->Update();
            npc->FixedUpdate();
        }
    int patrolling = 0;
    // Checks afterwards that the intended work was measured. A count below the number of
    // characters means that some were in a state of another name, and the time then covers
    // something else.
    for (Lume::AIController* npc : town.npcs) patrolling += npc->CurrentState->Name() == "patrol";
    state.counters["patrolling"] = patrolling;
    // Counts characters rather than iterations, so the reported rate is per character: the goal of
    // 5 µs corresponds to 200,000 items a second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_NpcFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
