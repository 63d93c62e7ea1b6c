/*
 * OnGraphStart prepares a clip: it turns the duration into a factor, builds the speed curve and
 * looks up both ends. The mixer then evaluates each weighted clip every frame, blends positions
 * and rotations separately, and fills weight the clips leave free with the transform's present
 * pose. A clip whose start is still open gets it from the mixer, which writes it back into the
 * clip.
 */
#include "game/vehicles/TransformTweenBehaviour.h"

#include <algorithm>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/timeline/CutsceneDirector.h"

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
}

void TransformTweenBehaviour::Register(engine::Registry& r) {
    using T = TransformTweenBehaviour;
    r.Enum<TweenType>("TransformTweenBehaviour.TweenType")
        .Value("Linear", TweenType::Linear)
        .Value("Deceleration", TweenType::Deceleration)
        .Value("Harmonic", TweenType::Harmonic)
        .Value("Custom", TweenType::Custom);
    r.Asset<T, engine::CutsceneClipBehaviour>("TransformTweenBehaviour")
        .Field("startLocation", &T::startLocation)
        .Field("endLocation", &T::endLocation)
        .Field("tweenPosition", &T::tweenPosition)
        .Field("tweenRotation", &T::tweenRotation)
        .Field("tweenType", &T::tweenType)
        .Field("customStartingSpeed", &T::customStartingSpeed)
        .Field("customEndingSpeed", &T::customEndingSpeed)
        .Field("inverseDuration", &T::inverseDuration, engine::kRuntime)
        .Field("hasStart", &T::hasStart, engine::kRuntime);
}

bool TransformTweenBehaviour::OnGraphStart(engine::CutsceneDirector& director, float duration) {
    // Written as a negation so that a NaN duration is refused as well as zero and negative ones.
    if (!(duration > 0)) {
        engine::Log::Error("A TransformTween cannot have a duration of zero.");
        return false;
    }
    inverseDuration = 1 / duration;
    switch (tweenType) {
        case TweenType::Linear:
            currentCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
            break;
        case TweenType::Deceleration:
            // Leaves the start at slope π/2, steeper than the linear curve, and arrives flat.
            currentCurve = engine::AnimationCurve({{0, 0, -kHalfPi, kHalfPi}, {1, 1, 0, 0}});
            break;
        case TweenType::Harmonic:
            currentCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
            break;
        case TweenType::Custom:
            // Speeds are scaled by π/2, so a starting speed of 1 with an ending speed of 0 gives
            // the same curve as Deceleration.
            currentCurve =
                engine::AnimationCurve({{0, 0, -customStartingSpeed * kHalfPi, customStartingSpeed * kHalfPi},
                                        {1, 1, customEndingSpeed * kHalfPi, customEndingSpeed * kHalfPi}});
            break;
    }
    // A name that has no binding is treated like an empty one, without a warning: hasStart stays
    // false and the mixer supplies the start.
    engine::GameObject* start = startLocation.empty() ? nullptr : director.Binding(startLocation);
    hasStart = start != nullptr;
    if (start) {
        startPosition = start->transform()->Position();
        startRotation = start->transform()->Rotation();
    }
    engine::GameObject* target = director.Binding(endLocation);
    // A null end does not stop the cut-scene; the mixer skips the clip.
    end = target ? target->transform() : nullptr;
    if (!target)
        engine::Log::Warningf("TransformTween of {}: no binding \"{}\" for its end",
                              director.gameObject()->Path(), endLocation);
    return true;
}

void TransformTweenMixer::ProcessFrame(engine::GameObject& bound,
                                       const std::vector<engine::CutsceneClipInput>& inputs) {
    engine::Transform& t = *bound.transform();
    // The pose is read before anything is written, since it serves both as a late start and as the
    // filler for free weight.
    const engine::Vector3 position = t.Position();
    const engine::Quaternion rotation = t.Rotation();
    engine::Vector3 blendedPosition;
    engine::Quaternion blendedRotation;  // the weighted mean of the clips' rotations
    float positionWeight = 0, rotationWeight = 0;
    for (const engine::CutsceneClipInput& in : inputs) {
        auto* clip = static_cast<TransformTweenBehaviour*>(in.behaviour);
        if (!clip || in.weight <= 0 || !clip->end) continue;
        // This happens on the first frame the clip has weight. Setting hasStart keeps later frames
        // from taking the already moved pose as the start.
        if (!clip->hasStart) {
            clip->hasStart = true;
            clip->startPosition = position;
            clip->startRotation = rotation;
        }
        // The time becomes a fraction of the clip: 1.5 s into a 3 s clip is 0.5.
        const float k = clip->currentCurve.Evaluate(in.time * clip->inverseDuration);
        if (clip->tweenPosition) {
            // Unclamped, so a custom curve that leaves the range 0 to 1 carries the transform
            // beyond its ends.
            blendedPosition +=
                engine::LerpUnclamped(clip->startPosition, clip->end->Position(), k) * in.weight;
            positionWeight += in.weight;
        }
        if (clip->tweenRotation) {
            const engine::Quaternion target =
                engine::SlerpUnclamped(clip->startRotation, clip->end->Rotation(), k);
            rotationWeight += in.weight;
            // A running mean: the first clip is taken whole, and each later one pulls by its share
            // of the weight so far. Weights 0.2 and then 0.6 slerp by 0.6 / 0.8 = 0.75.
            blendedRotation = rotationWeight == in.weight
                                  ? target
                                  : engine::Slerp(blendedRotation, target, in.weight / rotationWeight);
        }
    }
    // Clip weights summing to 0.4 keep 0.6 of the present position; the maximum stops a sum above
    // 1 from subtracting it. A total of zero leaves the position untouched.
    if (positionWeight > 0) t.SetPosition(blendedPosition + position * std::max(0.0f, 1 - positionWeight));
    if (rotationWeight > 0) t.SetRotation(engine::Slerp(rotation, blendedRotation, rotationWeight));
}
