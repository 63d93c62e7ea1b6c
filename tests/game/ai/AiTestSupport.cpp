/*
 * Builds the world the character tests run in, wholly from text: asset files written to a
 * temporary folder, then a scene formatted from NpcOptions. PreparedAiContent has to run before
 * the TestWorld is constructed on that folder, and Load then puts the scene into that world and
 * refreshes the fixture's pointers. Assets, scene and helpers are joined by names alone, such as
 * asset paths, ids like `route` and `caught`, and the object "Done", so a rename has to be made on
 * both sides.
 */
#include "tests/game/ai/AiTestSupport.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "game/ai/AIController.h"
#include "tests/engine/core/Probe.h"

namespace test {
namespace {

// A file that cannot be opened gives an empty string and no error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The content's grown-up (content/assets/anim/npc), with one more state that turns toward the player
// by a curve of 0: not at all.
std::string NpcController() {
    // The extra state is appended as plain text, so npc.yaml has to end with its list of states,
    // indented by two spaces, and a newline.
    return ReadFile(std::string(FW_SOURCE_DIR) + "/content/assets/anim/npc.yaml") + R"(  - name: Stare
    length: 1
    behaviours: [{type: AnimatorRotateToTarget, RotationSpeed: 8, Curve: [[0, 0], [1, 0]]}]
)";
}

// The clip fills the whole duration, 0 to 2 s. The chase test depends on that length: no end is
// counted 1.5 s after the catch, one is counted 3 s later.
const char* kCaughtTimeline = R"(type: TimelineAsset
duration: 2
tracks:
  - {stream: Self, kind: Activation, clips: [{start: 0, end: 2}]}
)";

// Patrol until the player is noticed; chase while within 12 m, back to the patrol when lost; caught
// within 1 m. The catch is checked first, so a chase that ends in a catch never falls back.
const char* kAssets[][2] = {
    {"ai/remain", "type: Lume.AIState\n"},
    {"ai/patrol", R"(type: Lume.AIState
Actions: [{asset: ai/patrol_action}]
Transitions:
  - {Condition: {asset: ai/look}, TrueState: {asset: ai/chase}, FalseState: {asset: ai/remain}}
)"},
    {"ai/chase", R"(type: Lume.AIState
Actions: [{asset: ai/chase_action}]
Transitions:
  - {Condition: {asset: ai/chase_condition}, TrueState: {asset: ai/remain}, FalseState: {asset: ai/patrol}}
  - {Condition: {asset: ai/caught_condition}, TrueState: {asset: ai/caught}, FalseState: {asset: ai/remain}}
)"},
    {"ai/caught", "type: Lume.AIState\nActions: [{asset: ai/caught_action}]\n"},
    {"ai/react_once", "type: Lume.AIState\nActions: [{asset: ai/surprise_once}]\n"},
    {"ai/react_again", "type: Lume.AIState\nActions: [{asset: ai/surprise_again}]\n"},
    {"ai/surprise_once", "type: Lume.ReactionAction\nReactionAnimationName: Surprised\n"},
    {"ai/surprise_again", "type: Lume.ReactionAction\nReactionAnimationName: Surprised\nSingleReactionState: false\n"},
    {"ai/patrol_action", "type: Lume.PatrolAction\n"},
    {"ai/chase_action", "type: Lume.ChaseAction\n"},
    {"ai/caught_action", "type: Lume.CaughtAction\n"},
    {"ai/look", "type: Lume.LookForPlayerCondition\nviewRadius: 10\nhearCloseRadius: 2\nhearFarRadius: 5\nviewAngle: 120\n"},
    {"ai/caught_condition", "type: Lume.TargetCaughtCondition\n"},
    {"ai/chase_condition", "type: Lume.ChaseCondition\nChaseRadius: 12\n"},
};

// "[[x, y, z], [x, y, z]]": each inner list becomes a waypoint with a one-second timer.
std::string Route(const std::string& positions) {
    // Both strings grow in the same pass, so the generator's references and the child objects
    // agree in number, order and name.
    std::string refs, children;
    int i = 0;
    // The search starts at index 1 to skip the outer bracket. "[[3, 0, 3], [-3, 0, 3]]" has inner
    // brackets at 1 and 12, giving W0 at "[3, 0, 3]" and W1 at "[-3, 0, 3]"; "[]" finds none and
    // the loop body never runs.
    for (size_t at = positions.find('[', 1); at != std::string::npos; at = positions.find('[', at + 1), ++i) {
        const std::string point = positions.substr(at, positions.find(']', at) - at + 1);
        refs += fmt::format("{}{{ref: route/W{}}}", i ? ", " : "", i);
        children += fmt::format("      - {{name: W{}, position: {}, components: [{{type: WaypointPatrolTimer}}]}}\n", i, point);
    }
    // An empty route still yields the Route object with `waypoints: []`, so the controller's
    // reference to `route` has a target; only the `children:` key is dropped.
    return fmt::format("  - name: Route\n    id: route\n    components: [{{type: WayPointGenerator, waypoints: [{}]}}]\n", refs) +
           (children.empty() ? "" : "    children:\n" + children);
}

}  // namespace

// Runs inside the initializer of NpcTest's `world`, which works because `content` is declared
// before it.
std::string PreparedAiContent(const TempContent& content) {
    // The scene mentions Test.Probe by name, so the type has to be registered before a scene is
    // loaded.
    Probe::EnsureRegistered();
    content.Write("build.yaml", "scenes: []\nlayers:\n  8: Player\n  10: Ground\n  11: Wall\n");
    content.Write("assets/probes/one.yaml", "type: Lume.Grounder\nGroundCheckOffset: [[0, 0, 0]]\n");
    content.Write("assets/anim/npc.yaml", NpcController());
    // Clips keep their file names, so paths below anim/clips match the real content. A missing
    // source folder throws here, unlike a missing file in ReadFile.
    for (const auto& clip : std::filesystem::directory_iterator(std::string(FW_SOURCE_DIR) + "/content/assets/anim/clips"))
        content.Write("assets/anim/clips/" + clip.path().filename().string(), ReadFile(clip.path().string()));
    content.Write("assets/timelines/caught.yaml", kCaughtTimeline);
    // The first column is the asset's path without folder root or extension: "ai/patrol" is
    // written to assets/ai/patrol.yaml and referred to as `{asset: ai/patrol}`.
    for (const auto& asset : kAssets) content.Write(std::string("assets/") + asset[0] + ".yaml", asset[1]);
    return content.Dir();
}

std::string NpcScene(const NpcOptions& o) {
    // Doubled braces come out as literal YAML braces; the single pairs are filled in the order of
    // the arguments. The controllerFields slot stands at the start of a line directly before
    // `children:`, so its text has to bring its own indentation and final newline. Route and
    // extraObjects are appended after the last object, hence they must be list items indented by
    // two spaces.
    return fmt::format(R"(scene: Npc
objects:
  - {{name: Done, id: done, components: [{{type: Test.Probe}}]}}
  - name: Floor
    layer: Ground
    components: [{{type: BoxCollider, size: [30, 1, 30], center: [0, -0.5, 0]}}]
  - name: Navigation
    components: [{{type: NavMesh, cellSize: 0.2, cellHeight: 0.1, tileSize: 32, walkableLayers: [Ground]}}]
  - name: GameManager
    active: {}
    components:
      - type: Lume.GameManager
        Player: {{ref: player, component: AnimationController}}
        PlayerLookAtTarget: {{ref: player/Head}}
        Car: {{ref: car, component: Car}}
  - name: Car
    id: car
    position: [40, 0, 40]
    components: [{{type: RigidBody, isKinematic: true}}, {{type: Car}}]
  - name: Cutscenes
    components: [{{type: Lume.TimelineManager}}]
  - name: Player
    id: player
    tag: Player
    layer: Player
    position: [{}, {}, {}]
    components: [{{type: AnimationController}}]
    children:
      - {{name: Head, position: [0, 1.5, 0]}}
      - name: Detection
        tag: PlayerDetectionBox
        components: [{{type: BoxCollider, isTrigger: true, size: [0.6, 1.8, 0.6], center: [0, 0.9, 0]}}]
  - name: Caught
    id: caught
    components: [{{type: Lume.TimelineController, SetPlayer: false, playableDirector: {{ref: caught/Cutscene, component: CutsceneDirector}}}}]
    children:
      - name: Cutscene
        active: false
        components:
          - {{type: CutsceneDirector, timeline: {{asset: timelines/caught}}, bindings: [{{stream: Self, target: {{ref: caught/Cutscene}}}}]}}
          - {{type: TimelineEvents, OnTimelineEnd: [{{target: done, call: Test.Probe.Ping}}]}}
  - name: Npc
    id: npc
    position: [{}, {}, {}]
    components:
      - {{type: RigidBody, mass: 60}}
      - {{type: CapsuleCollider, height: 1.7, radius: 0.3, center: [0, 0.85, 0]}}
      - {{type: AnimationController, controller: {{asset: anim/npc}}}}
      - {{type: Lume.CharacterController, m_Grounder: {{asset: probes/one}}, GroundMask: [Ground], ForwardMask: [Wall], ForwarCastHeight: 0.5, ForwarCastDistance: 0.5}}
      - type: Lume.AIController
        CurrentState: {{asset: {}}}
        RemainInState: {{asset: ai/remain}}
        Waypoints: {{ref: route, component: WayPointGenerator}}
        Eyes: {}
        StoppingDistance: 0.5
        m_TimlineController: {{ref: caught, component: Lume.TimelineController}}
{}    children:
      - {{name: Eyes, position: [0, 1.6, 0]}}
      - {{name: Head, position: [0, 1.6, 0], components: [{{type: LookAtIK}}]}}
      - {{name: Agent, components: [{{type: NavAgent}}]}}
)",
                       o.gameManagerActive, o.player.x, o.player.y, o.player.z, o.npc.x, o.npc.y, o.npc.z, o.state, o.eyes, o.controllerFields) +
           Route(o.route) + o.extraObjects;
}

// May be called repeatedly in one test: each call loads a new scene and looks the objects up
// again, so pointers a test kept from an earlier call must not be used. ASSERT_TRUE returns from
// the function, which therefore has to be void.
void NpcTest::Load(const NpcOptions& options) {
    world.LoadSceneText(NpcScene(options), "Npc");
    world.Frames(2);
    npc = engine::GameObject::Find("Npc");
    player = engine::GameObject::Find("Player");
    ASSERT_TRUE(npc && player);
    ai = npc->GetComponent<Lume::AIController>();
}

void NpcTest::MovePlayer(engine::Vector3 to) {
    player->transform()->SetPosition(to);
    // Physics queries see the detection box at its new place at once; the sight test calls
    // Condition straight after the move, with no frame in between.
    engine::Physics::SyncTransforms();
}

// Counts the Ping calls made by the cut-scene's OnTimelineEnd. "Done" is looked up on each call,
// so the count belongs to the scene loaded last; call it only after Load.
int NpcTest::CaughtEnds() const { return engine::GameObject::Find("Done")->GetComponent<Probe>()->pings; }

// Null until Load has found the character.
engine::NavAgent* NpcTest::Agent() const { return ai ? ai->agent.Get() : nullptr; }

}  // namespace test
