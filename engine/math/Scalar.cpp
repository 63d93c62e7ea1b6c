#include "engine/math/Scalar.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math/detail/SmoothDampStep.h"

namespace engine {

namespace {

// Float-to-int conversion outside the int range is undefined behaviour, so saturate first.
int SaturatingToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exactly representable; every float below it fits in an int.
    constexpr float kLimit = 2147483648.0f;
    if (f >= kLimit) return std::numeric_limits<int>::max();
    if (f < -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

}  // namespace

float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * FLT_EPSILON);
    return std::fabs(b - a) < tolerance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    return detail::SmoothDampStep(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // fmod is exact; only the wrap of a negative remainder can round up to length itself.
    float r = std::fmod(t, length);
    if (r < 0.0f) r += length;
    return r < length ? r : 0.0f;
}

float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

// nearbyint uses the default rounding mode, round-half-to-even.
int RoundToInt(float f) {
    return SaturatingToInt(std::nearbyint(f));
}
int FloorToInt(float f) {
    return SaturatingToInt(std::floor(f));
}
int CeilToInt(float f) {
    return SaturatingToInt(std::ceil(f));
}

}  // namespace engine
