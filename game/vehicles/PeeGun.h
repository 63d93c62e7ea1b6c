// The water gun's keyboard control for trying the garden fight at a desk: the space bar runs the spray,
// which keeps facing its aim.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEffect;
class Registry;
class Transform;
}  // namespace engine

class GunMechanics;

class PeeGun : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::ParticleEffect> PeeParticle;
    engine::Ref<engine::Transform> Aim;
    engine::Ref<GunMechanics> AimPoint;

    void Update() override;
};
