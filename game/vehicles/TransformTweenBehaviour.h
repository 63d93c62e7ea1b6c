// A cut-scene clip that moves a transform (a camera dolly, a balloon drifting up) from a start pose to an
// end pose along a speed curve: linear, decelerating, harmonic (ease in and out) or a custom one. The
// poses are the director's bindings of the names given, read when the cut-scene starts (the start) and
// every frame (the end); without a start, the clip starts from where the transform is when it begins.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/CutsceneMixer.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class TransformTweenBehaviour : public engine::CutsceneClipBehaviour {
  public:
    enum class TweenType { Linear = 0, Deceleration = 1, Harmonic = 2, Custom = 3 };
    static void Register(engine::Registry& registry);

    std::string startLocation;  ///< the director's binding for the start pose; empty: where it is
    std::string endLocation;    ///< the director's binding for the end pose
    bool tweenPosition = true;
    bool tweenRotation = true;
    TweenType tweenType = TweenType::Linear;
    float customStartingSpeed = 0;
    float customEndingSpeed = 0;

    // Set when the cut-scene starts.
    float inverseDuration = 0;
    engine::AnimationCurve currentCurve;
    engine::Ref<engine::Transform> end;
    bool hasStart = false;
    engine::Vector3 startPosition;
    engine::Quaternion startRotation;

    bool OnGraphStart(engine::CutsceneDirector& director, float duration) override;
};

/// Blends the active clips' poses by weight over the pose the transform has.
class TransformTweenMixer : public engine::CutsceneMixer {
  public:
    void ProcessFrame(engine::GameObject& bound,
                      const std::vector<engine::CutsceneClipInput>& inputs) override;
};
