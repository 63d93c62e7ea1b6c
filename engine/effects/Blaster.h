// A decoration weapon of the effects (party poppers, a toy blaster on a shelf): while enabled it fires a
// copy of its projectile straight ahead from its own pose, first a second after it is switched on and then
// every repeat interval, with a muzzle flash and a short light flash. Switching it off stops the muzzle
// flash's emission.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Light;
class ParticleEffect;
class Registry;

class Blaster : public Behaviour {
  public:
    static void Register(Registry& registry);

    Ref<GameObject> projectile;  ///< copied for each shot (usually an inactive object of the scene)
    float firstShotDelay = 1;    ///< seconds after it is switched on
    float repeatInterval = 1;    ///< seconds between shots
    Ref<ParticleEffect> muzzleFlash;
    Ref<Light> lightFlash;
    float lightFlashSeconds = 0.05f;
    float lightFlashIntensity = 2;

    void OnEnable() override;
    void OnDisable() override;
    /// One shot now.
    void Fire();

  private:
    Routine Shoot();
    Routine Flash();
};

}  // namespace engine
