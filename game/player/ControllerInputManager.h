// The player's input: once per frame (through GameManager's frame list) it reads the touch rig's stick
// and jump button, turns the stick into a world-space move relative to the camera's view, and hands it
// to the motor beside it. Clearing CanControl holds the character still and stops the camera turning.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/IUpdateOptimizer.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

namespace Lume {

class CharacterController;

class ControllerInputManager : public engine::Behaviour, public IUpdateOptimizer {
  public:
    static void Register(engine::Registry& registry);

    bool CanControl = true;
    engine::Ref<CharacterController> m_Character;
    /// The camera whose view is "forward": set in the scene, else the camera rig's main camera.
    engine::Ref<engine::Transform> m_Cam;
    engine::Vector3 m_CamForward;
    engine::Vector3 m_Move;
    bool m_Jump = false;

    void Start() override;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }

    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override;
};

}  // namespace Lume
