/*
 * Starts and stops the spray on the key's press and release, not on its held state, so Play is
 * called once per press; the aiming is redone every frame, spraying or not.
 */
#include "game/vehicles/PeeGun.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/input/Input.h"
#include "game/vehicles/GunMechanics.h"

void PeeGun::Register(engine::Registry& r) {
    r.Component<PeeGun>("PeeGun")
        .Field("PeeParticle", &PeeGun::PeeParticle)
        .Field("Aim", &PeeGun::Aim)
        .Field("AimPoint", &PeeGun::AimPoint);
}

void PeeGun::Update() {
    engine::ParticleEffect* spray = PeeParticle.Get();
    if (!spray) return;
    if (engine::Input::GetKeyDown("Space")) spray->Play();
    if (engine::Input::GetKeyUp("Space")) {
        spray->Stop();
        // The impact effect is stopped together with the spray.
        if (AimPoint && AimPoint->Impact) AimPoint->Impact->Stop();
    }
    if (Aim) spray->transform()->LookAt(Aim->Position());
}
