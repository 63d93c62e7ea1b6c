/*
 * Fires copies of a projectile on a timer. Enabling starts a routine that waits for the first
 * delay and then shoots in an endless loop. Each shot places the copy at this object's pose,
 * restarts the muzzle flash and starts a second routine for the light. Fire is also registered as
 * an operation, so a shot can come from outside the loop.
 */
#include "engine/effects/Blaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/scene/Resources.h"

namespace engine {

void Blaster::Register(Registry& r) {
    r.Component<Blaster>("Blaster")
        .Field("projectile", &Blaster::projectile)
        .Field("firstShotDelay", &Blaster::firstShotDelay)
        .Field("repeatInterval", &Blaster::repeatInterval)
        .Field("muzzleFlash", &Blaster::muzzleFlash)
        .Field("lightFlash", &Blaster::lightFlash)
        .Field("lightFlashSeconds", &Blaster::lightFlashSeconds)
        .Field("lightFlashIntensity", &Blaster::lightFlashIntensity)
        .Op("Fire", &Blaster::Fire);
}

void Blaster::OnEnable() {
    StartRoutine(Shoot());
}

void Blaster::OnDisable() {
    if (muzzleFlash) muzzleFlash->Stop();
}

Routine Blaster::Shoot() {
    co_await WaitSeconds(firstShotDelay);
    for (;;) {
        Fire();
        // The floor of 0.02 seconds keeps the loop waiting between shots even when the interval is
        // zero or negative.
        co_await WaitSeconds(std::max(0.02f, repeatInterval));
    }
}

void Blaster::Fire() {
    if (projectile) {
        const Transform& at = *transform();
        if (GameObject* shot = Resources::Instantiate(projectile.Get(), at.Position(), at.Rotation()))
            shot->SetActive(true);
    }
    if (muzzleFlash) {
        muzzleFlash->Stop();
        muzzleFlash->Play();
    }
    if (lightFlash) StartRoutine(Flash());
}

Routine Blaster::Flash() {
    lightFlash->SetIntensity(lightFlashIntensity);
    lightFlash->SetEnabled(true);
    co_await WaitSeconds(lightFlashSeconds);
    // The light is checked again because it may be gone after the wait.
    if (lightFlash) lightFlash->SetIntensity(0);
}

}  // namespace engine
