#pragma once

#include <cmath>
#include <limits>
#include <numbers>

// Scalar helpers shared by the vector, rotation and colour types. Angles are in degrees.
namespace engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// The smallest positive normal float: the threshold below which a squared length or norm counts as zero.
inline constexpr float kEpsilon = std::numeric_limits<float>::min();

// Written as comparisons rather than std::clamp, which is undefined when lo > hi.
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// The t for which Lerp(a, b, t) == v, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
/// 1 for f >= 0, else -1.
constexpr float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}
/// Steps from current toward target by at most maxDelta without passing it; a negative maxDelta moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

/// True when |b - a| < max(1e-6 * max(|a|, |b|), 8 * FLT_EPSILON).
bool Approximately(float a, float b);

/// One step of a critically damped spring toward target, at most maxSpeed fast (a negative maxSpeed
/// holds still). velocity carries
/// the spring's state between calls; smoothTime (seconds, floored at 0.0001) is roughly the time to
/// reach the target. Never overshoots: on reaching the target it stops there with zero velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// SmoothDamp for angles in degrees, taking the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);

/// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Lerp along the shorter way round; the result is not wrapped to [0, 360).
float LerpAngle(float a, float b, float t);
/// MoveTowards along the shorter way round.
float MoveTowardsAngle(float current, float target, float maxDelta);

/// t wrapped into [0, length); 0 when length <= 0.
float Repeat(float t, float length);
/// t bouncing between 0 and length, symmetric about 0.
float PingPong(float t, float length);
/// Hermite ease between from and to; t clamped to [0, 1].
float SmoothStep(float from, float to, float t);

// Float-to-int roundings saturate at the int range; NaN gives 0.
/// Halves round to even.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

}  // namespace engine
