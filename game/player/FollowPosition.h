// Follows another transform's position smoothly (a camera target trailing the player, a prop trailing a
// hand), at an offset that turns with this object, optionally running ahead of the target's motion.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/player/FollowUpdate.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class FollowPosition : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> target;  ///< unset: the parent
    float lerpSpeed = 20;                   ///< fraction of the gap per second (Lerp)
    float smoothDampTime = 0.02f;           ///< seconds (SmoothDamp)
    bool extrapolatePosition = false;
    UpdateType updateType = UpdateType::Update;
    SmoothType smoothType = SmoothType::Lerp;
    engine::Vector3 localPositionOffset;
    engine::Vector3 position;  ///< where it is now
    engine::Vector3 velocity;  ///< of the smooth damping

    void Awake() override;
    void OnEnable() override { ResetCurrentPosition(); }
    void Update() override;
    void LateUpdate() override;

    void ResetCurrentPosition();

  private:
    engine::Vector3 Goal() const;
    void Follow();
};
