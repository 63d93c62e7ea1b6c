/*
 * Writes scene files into a temporary content folder, runs a world on them, and supplies YAML
 * fragments for the gameplay objects. Build must come before Start, and Start before the world is
 * used, because the world is created only there. The fragments are plain text meant to be joined
 * under an "objects:" line.
 */
#include "tests/game/core/MissionTestScenes.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

namespace test {

// The build list keeps the order of the vector. An empty text for a scene named A writes "scene:
// A" with an empty object list, so the scene can still be loaded.
void ContentWorld::Build(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string build = "scenes:\n";
    for (const auto& [name, text] : scenes) {
        build += "  - " + name + "\n";
        content_.Write("scenes/" + name + ".yaml",
                       text.empty() ? "scene: " + name + "\nobjects: []\n" : text);
    }
    content_.Write("build.yaml", build);
}

void ContentWorld::Start(const std::string& scene) {
    // The old world is ended before the new one is built. Assignment alone would construct the new
    // world first, leaving two alive at once.
    world_.reset();
    world_ = std::make_unique<TestWorld>(content_.Dir());
    // Each load error becomes a non-fatal failure, so they are all reported and Start still
    // returns.
    for (const std::string& e : world_->World().Service<engine::SceneManager>().LoadNow(scene))
        ADD_FAILURE() << e;
}

// Gives an empty string when no scene is active.
std::string ContentWorld::Active() const {
    const engine::Scene* scene = engine::SceneManager::Get().ActiveScene();
    return scene ? scene->Name() : std::string();
}

std::string CoreObjects() {
    return R"(  - name: GameManager
    id: gm
    components:
      - type: Lume.GameManager
        Player: {ref: player, component: AnimationController}
        Car: {ref: car, component: Car}
  - name: Player
    id: player
    components:
      - type: AnimationController
      - type: Lume.ControllerInputManager
  - name: Car
    id: car
    components:
      - type: RigidBody
      - type: Car
)";
}

// The fragments are joined by position: uiFields follows ButtonSound while the UIManager entry is
// still open, and children extends the list that ends the text.
std::string HudObject(const std::string& uiFields, const std::string& children) {
    return R"(  - name: HUD
    id: hud
    components:
      - type: UILayer
      - type: Lume.UIManager
        ControlsGroup: {ref: hud/Controls, component: UIGroup}
        InfoButton: {ref: hud/Controls/Info, component: Button}
        PauseButton: {ref: hud/Controls/Pause, component: Button}
        SkipLevelBtn: {ref: hud/Controls/Skip, component: Button}
        ActionButton: {ref: hud/Controls/Action, component: Button}
        MissionCompletePanel: {ref: hud/Complete}
        MissionFailedPanel: {ref: hud/Failed}
        MissionRewardTxt: {ref: hud/Complete/Reward, component: TextField}
        PausePanel: {ref: hud/Pause}
        Loading: {ref: hud/Loading}
        ButtonSound: {asset: sounds/click}
)" + uiFields +
           R"(      - {type: AudioSource, playOnAwake: false}
      - type: SaveManager
    children:
      - name: Controls
        components: [{type: UIGroup}]
        children:
          - {name: Info, components: [{type: Button}]}
          - {name: Pause, components: [{type: Button}]}
          - {name: Skip, components: [{type: Button}]}
          - {name: Action, components: [{type: Button}]}
      - name: Complete
        active: false
        children:
          - {name: Reward, components: [{type: TextField}]}
      - {name: Failed, active: false}
      - {name: Pause, active: false}
      - {name: Loading, active: false}
)" + children;
}

}  // namespace test
