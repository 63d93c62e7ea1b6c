#pragma once

#include <limits>
#include <numbers>

// Scalar helpers shared by the vector, rotation and colour types. Angles are in degrees.
namespace engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// The smallest positive normal float: the threshold below which a squared length or norm counts as zero.
inline constexpr float kEpsilon = std::numeric_limits<float>::min();

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);

/// t is clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// The t for which Lerp(a, b, t) == v, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
/// Steps from current toward target by at most maxDelta without passing it; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);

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
/// 1 for f >= 0, else -1.
float Sign(float f);
/// Hermite ease between from and to; t clamped to [0, 1].
float SmoothStep(float from, float to, float t);

// Float-to-int roundings saturate at the int range; NaN gives 0.
/// Halves round to even.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

}  // namespace engine
