// Follows another transform's rotation smoothly, optionally running ahead of its turn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "game/player/FollowUpdate.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class FollowRotation : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> target;  ///< unset: the parent
    float smoothSpeed = 20;                 ///< fraction of the turn per second
    bool extrapolateRotation = false;
    UpdateType updateType = UpdateType::Update;
    engine::Quaternion rotation;  ///< where it faces now

    void Awake() override;
    void OnEnable() override { ResetCurrentRotation(); }
    void Update() override;
    void LateUpdate() override;

    void ResetCurrentRotation();

  private:
    void Follow();
};
