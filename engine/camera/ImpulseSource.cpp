/*
 * Turns a request for a shake into a CameraImpulse stamped with the current game time and hands it
 * to the CameraSystem. The three Generate methods meet in GenerateImpulseWithVelocity, where
 * amplitude is applied.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"

namespace engine {

void ImpulseSource::Register(Registry& r) {
    r.Component<ImpulseSource>("ImpulseSource")
        .Field("defaultVelocity", &ImpulseSource::defaultVelocity)
        .Field("amplitude", &ImpulseSource::amplitude)
        .Field("frequency", &ImpulseSource::frequency)
        .Field("duration", &ImpulseSource::duration)
        .Op("GenerateImpulse", &ImpulseSource::GenerateImpulse)
        .Op("GenerateImpulseWithForce", &ImpulseSource::GenerateImpulseWithForce);
}

void ImpulseSource::GenerateImpulse() {
    GenerateImpulseWithVelocity(defaultVelocity);
}

void ImpulseSource::GenerateImpulseWithForce(float force) {
    GenerateImpulseWithVelocity(defaultVelocity * force);
}

void ImpulseSource::GenerateImpulseWithVelocity(Vector3 velocity) {
    // The negated test also rejects NaN, which would never satisfy the end test in
    // CameraSystem::Shake and so would stay in the sum.
    if (!(duration > 0)) {
        Log::Warningf("{}: ImpulseSource.duration {} must be above 0; no shake", gameObject()->Path(),
                      duration);
        return;
    }
    const float phase = Random::Shared().Range(0.0f, 2 * kPi);
    // The braces follow CameraImpulse's field order. With the default velocity and amplitude, a
    // force of 2 peaks at 0.2 metres.
    CameraSystem::Get().AddImpulse({Time::GameTime(), velocity * amplitude, frequency, duration, phase});
}

}  // namespace engine
