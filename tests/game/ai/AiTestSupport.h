// Scaffolding for the characters' AI tests: a content folder with a navigation-friendly floor, the
// content's grown-up animation controller (locomotion, the detection and reaction states), the
// state assets of a grown-up who patrols, gives chase and catches, and a scene with the gameplay services
// (GameManager, the cut-scene manager), a player that tests move by hand and one character.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Vector3.h"
#include "tests/TestSupport.h"

namespace engine {
class GameObject;
class NavAgent;
}  // namespace engine

namespace Lume {
class AIController;
}

namespace test {

/// build.yaml (layers Player 8, Ground 10, Wall 11), probes/one, anim/npc (the content's, plus a state
/// "Stare" whose turn toward the player has a curve of 0), the ai/ states, actions and
/// conditions (sight 10 m in a 120 degree cone, hearing 2 m close and 5 m far, catching within 1 m,
/// chasing within 12 m), two reaction states (a surprised look once per entry, or again and again) and a
/// two-second caught cut-scene.
std::string PreparedAiContent(const TempContent& content);

struct NpcOptions {
    engine::Vector3 npc{0, 0, 0};  ///< facing +z
    engine::Vector3 player{0, 0, -12};
    std::string state = "ai/patrol";
    std::string route = "[[0, 0, 4]]";  ///< waypoint positions, each with a one-second timer
    std::string eyes = "{ref: npc/Eyes}";
    std::string controllerFields;       ///< extra AIController lines, indented by 8 spaces
    std::string extraObjects;
    bool gameManagerActive = true;
};

/// A 30 m floor with the navigation mesh, the services, the player (its detection box a trigger tagged
/// "PlayerDetectionBox"), the character "Npc" with its eyes, head look-at and agent, its route and the
/// caught cut-scene, whose end pings the Probe on "Done".
std::string NpcScene(const NpcOptions& options);

struct NpcTest : ::testing::Test {
    TempContent content;
    TestWorld world{PreparedAiContent(content)};
    engine::GameObject* npc = nullptr;
    engine::GameObject* player = nullptr;
    Lume::AIController* ai = nullptr;

    void Load(const NpcOptions& options);
    void Seconds(double s) { world.World().RunSeconds(s); }
    void MovePlayer(engine::Vector3 to);
    int CaughtEnds() const;
    engine::NavAgent* Agent() const;
};

}  // namespace test
