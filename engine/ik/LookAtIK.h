// Turns a character's head toward a target (dialogues, non-player characters noticing the player),
// by the master weight and no further than a maximum angle from the animated pose. It sits on the head
// transform; cut-scenes switch the player's off while they animate it, which returns the head to its pose.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ik/BonePose.h"
#include "engine/ik/IKComponent.h"

namespace engine {

class Registry;
class Transform;

class LookAtIK : public IKComponent {
  public:
    static void Register(Registry& registry);

    Ref<Transform> target;  ///< looked at; none: the IK does nothing
    float maxAngle = 70;    ///< degrees the head may turn away from its pose

    void Awake() override;
    void Solve() override;
    void OnDisable() override;

  private:
    BonePose pose_;  // the head without the IK
};

}  // namespace engine
