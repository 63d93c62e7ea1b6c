#pragma once

#include <algorithm>

namespace engine::detail {

// The scalar forms of the vector helpers the spring step uses, so that one template serves both.
inline float ClampMagnitude(float v, float maxLength) {
    return std::clamp(v, -maxLength, maxLength);
}
inline float Dot(float a, float b) {
    return a * b;
}

// A critically damped spring (angular frequency 2 / smoothTime), integrated exactly except for
// exp(-omega dt), which uses the cubic 1 / (1 + x + 0.48 x^2 + 0.235 x^3). The distance still to go
// is limited to maxSpeed * smoothTime, which caps the speed. If the step would pass the target it
// lands on it and stops, so the result never overshoots.
template <typename T>
T SmoothDampStep(T current, T target, T& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const T change = ClampMagnitude(current - target, std::max(0.0f, maxSpeed * smoothTime));
    const T temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    const T output = (current - change) + (change + temp) * decay;

    if (Dot(target - current, output - target) > 0) {
        velocity = T{};
        return target;
    }
    return output;
}

}  // namespace engine::detail
