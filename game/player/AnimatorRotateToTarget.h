// A state behaviour of a non-player character's animation controller: while its state plays (a "seen
// you" turn), the character turns toward the player about the vertical axis, at a rate shaped by a
// curve over the state's time.
#pragma once

#include "engine/anim/StateBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Registry;
}

namespace Lume {
class AIController;
}

class AnimatorRotateToTarget : public engine::StateBehaviour {
  public:
    static void Register(engine::Registry& registry);

    float RotationSpeed = 5;
    engine::AnimationCurve Curve;  ///< over the state's normalised time, scales the turn rate

    // Run-time state.
    engine::Ref<Lume::AIController> controller;

    void OnStateEnter(engine::AnimationController& animator, const engine::AnimationStateInfo& state) override;
    void OnStateMove(engine::AnimationController& animator, const engine::AnimationStateInfo& state) override;
};
