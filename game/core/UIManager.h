// The gameplay scene's heads-up display. This is the start-up service and drive-mode switch that the
// game core relies on; the panels, the HUD fader and the loading screen build on it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/IUpdateOptimizer.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Registry;
}

namespace Lume {

class GameManager;

class UIManager : public engine::Behaviour, public SceneSingleton<UIManager>, public IUpdateOptimizer {
public:
    static void Register(engine::Registry& registry);

    bool InitFromGameManager = true;
    engine::Ref<GameManager> gameManager;

    void Awake() override;
    void Start() override;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }

    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override {}

    void Init();
    /// Walking controls off and car controls on (true), or the reverse.
    void ChangeToDriveMode(bool isDrive);
    /// Reloads the current level's scene.
    void Restart();
};

}  // namespace Lume
