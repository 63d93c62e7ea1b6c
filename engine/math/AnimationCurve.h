#pragma once

#include <vector>

namespace engine {

/// A curve point; tangents are slopes (value per unit of time) on each side of the key. An infinite
/// tangent makes its segment a step that holds the earlier key's value.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// A value over time from keyframes, used for volume envelopes, light flicker and tween speed.
class AnimationCurve {
  public:
    /// Sorted by time. Evaluate relies on that order; keep it when editing the keys directly.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    /// Sorts the keys by time (stable for equal times).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    /// Cubic Hermite between neighbouring keys; the first or last value outside the key range (and
    /// the first for NaN); 0 for an empty curve.
    float Evaluate(float t) const;
    /// Inserts in time order and returns the new key's index; -1 (and no change) if a key already has
    /// that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);
};

}  // namespace engine
