// What a Blaster fires: it flies along its forward axis at its speed and stops at the first surface
// ahead (looked for each frame over twice that frame's travel), where it leaves a copy of its impact
// effect turned along the surface; it is removed after its lifetime, or sooner after a hit when so set.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Registry;

class BlasterProjectile : public Behaviour {
  public:
    static void Register(Registry& registry);

    float speed = 20;               ///< metres per second
    float lifetime = 3;             ///< seconds
    bool removeOnHit = true;        ///< a hit shortens what is left of the lifetime
    float lifetimeAfterHit = 0.5f;  ///< seconds left after a hit, when removeOnHit
    Ref<GameObject> impact;         ///< copied at the hit point
    LayerMask layers;

    bool Hit() const { return hit_; }

    void OnEnable() override;
    void Update() override;

  private:
    float age_ = 0;
    bool hit_ = false;
};

}  // namespace engine
