// Turns the player's head toward the view while the camera is beside or behind the character, and lets it
// face forward again when the camera looks at its face or the player runs. Ticked from the game
// manager's frame list while enabled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/IUpdateOptimizer.h"

namespace engine {
class Camera;
class LookAtIK;
class Registry;
class RigidBody;
}  // namespace engine

namespace Lume {

class LookAtIKHandler : public engine::Behaviour, public IUpdateOptimizer {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Camera> camera;  ///< unset: the main camera
    float viewAngle = 150;               ///< degrees: the front cone in which the head is not steered
    engine::Ref<engine::LookAtIK> LIK;
    engine::Ref<engine::RigidBody> m_RigidBody;
    bool look = false;
    float w = 0;

    void Start() override;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }

    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override;
};

}  // namespace Lume
