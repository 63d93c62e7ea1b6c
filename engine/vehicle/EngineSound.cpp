/*
 * Matches the audio source to the car on the same object each frame: silent with the engine off,
 * otherwise looping at a pitch taken from the speed.
 */
#include "engine/vehicle/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/math/Scalar.h"
#include "engine/vehicle/Car.h"

namespace engine {

void EngineSound::Update() {
    const Car* car = gameObject()->GetComponent<Car>();
    AudioSource* source = gameObject()->GetComponent<AudioSource>();
    if (!car || !source) return;
    if (!car->engineOn) {
        if (source->IsPlaying()) source->Stop();
        return;
    }
    // Capped at 1 because the car can roll faster than maxSpeed, and 0 for a maxSpeed of 0, which
    // must not divide. At 12.5 of 25 m/s it is 0.5, a pitch of 1.3 by default.
    const float speed = car->maxSpeed > 0 ? std::min(1.0f, std::abs(car->Speed()) / car->maxSpeed) : 0;
    source->loop = true;
    source->pitch = Lerp(idlePitch, topPitch, speed);
    if (!source->IsPlaying()) source->Play();
}

void EngineSound::Register(Registry& r) {
    r.Component<EngineSound>("EngineSound")
        .Field("idlePitch", &EngineSound::idlePitch)
        .Field("topPitch", &EngineSound::topPitch);
}

}  // namespace engine
