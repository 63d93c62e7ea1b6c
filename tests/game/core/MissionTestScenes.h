// Scene text shared by the mission-flow tests: the gameplay services a mission needs around it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/TestSupport.h"

namespace test {

/// A content folder of the test's own (build list, scenes, the click sound) and a world on it.
class ContentWorld {
  public:
    ContentWorld() {
        content_.Write("assets/sounds/click.yaml",
                       "type: AudioClip\ntones: [{frequency: 1400, seconds: 0.03}]\n");
    }

    /// `scenes` in build order, each written as scenes/<name>.yaml from `texts` (an empty text writes an
    /// empty scene).
    void Build(const std::vector<std::pair<std::string, std::string>>& scenes);
    void Write(const std::string& relativePath, const std::string& text) const {
        content_.Write(relativePath, text);
    }
    /// A new world on the content (the old one ends first) with `scene` loaded; load errors fail the test.
    void Start(const std::string& scene);

    TestWorld& World() { return *world_; }
    void Run(double seconds) { world_->World().RunSeconds(seconds); }
    /// The name of the active scene.
    std::string Active() const;

  private:
    TempContent content_;
    std::unique_ptr<TestWorld> world_;
};

/// GameManager with a player (input component included) and a car, as objects of a scene's list.
std::string CoreObjects();

/// A HUD object "HUD" (id hud): a canvas with UIManager, SaveManager and an audio source; its panels
/// HUD/Complete (with Reward), HUD/Failed, HUD/Pause and HUD/Loading, its controls group HUD/Controls
/// with the buttons Info, Pause, Skip and Action. `uiFields` are more UIManager fields and `children`
/// more children, as lines indented like the ones here (8 and 6 spaces).
std::string HudObject(const std::string& uiFields = {}, const std::string& children = {});

}  // namespace test
