// The camera rig: orbit pivot, indoor and outdoor main cameras, and the car camera. This is the start-up
// service and drive-mode switch that the game core relies on; the orbit, shake and blends build on it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/IUpdateOptimizer.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class GameObject;
class Registry;
}  // namespace engine

namespace Lume {

class CameraManager : public engine::Behaviour, public SceneSingleton<CameraManager>, public IUpdateOptimizer {
public:
    static void Register(engine::Registry& registry);

    bool InitFromGameManager = true;
    engine::Ref<engine::GameObject> MainCameraIndoor;
    engine::Ref<engine::GameObject> MainCameraOutdoor;

    void Awake() override;
    void Start() override;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }

    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override {}

    void Init() {}
    /// Car camera on (true) or off.
    void ChangeToDriveMode(bool isDrive);
    /// Levels the view behind the player.
    void CameraResetBack() {}
};

}  // namespace Lume
