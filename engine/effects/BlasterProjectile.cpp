/*
 * Carries a projectile forward until it meets a surface or its time runs out. Update counts the
 * age first, so the lifetime also ends a projectile that is already stuck; after a hit the age is
 * all that still changes. Enabling clears the age and the hit mark.
 */
#include "engine/effects/BlasterProjectile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"

namespace engine {

void BlasterProjectile::Register(Registry& r) {
    r.Component<BlasterProjectile>("BlasterProjectile")
        .Field("speed", &BlasterProjectile::speed)
        .Field("lifetime", &BlasterProjectile::lifetime)
        .Field("removeOnHit", &BlasterProjectile::removeOnHit)
        .Field("lifetimeAfterHit", &BlasterProjectile::lifetimeAfterHit)
        .Field("impact", &BlasterProjectile::impact)
        .Field("layers", &BlasterProjectile::layers);
}

void BlasterProjectile::OnEnable() {
    age_ = 0;
    hit_ = false;
}

void BlasterProjectile::Update() {
    const float dt = Time::DeltaTime();
    age_ += dt;
    if (age_ >= lifetime) {
        Object::Destroy(gameObject());
        return;
    }
    if (hit_) return;
    Transform& t = *transform();
    const float travel = speed * dt;
    // At speed 20 and a frame of 0.02 seconds the step is 0.4 and the ray 0.8.
    const auto hit = Physics::Raycast(t.Position(), t.Forward(), travel * 2, layers, QueryTriggers::Ignore);
    if (!hit) {
        t.SetPosition(t.Position() + t.Forward() * travel);
        return;
    }
    hit_ = true;
    t.SetPosition(hit->point);
    if (impact)
        if (GameObject* mark =
                Resources::Instantiate(impact.Get(), hit->point, Quaternion::LookRotation(hit->normal)))
            mark->SetActive(true);
    // The minimum means a hit can't prolong the flight: at age 1 the lifetime 3 becomes 1.5, at
    // age 2.8 it stays 3.
    if (removeOnHit) lifetime = std::min(lifetime, age_ + lifetimeAfterHit);
}

}  // namespace engine
