// A capsule collider: the body of a walking character (the player, the non-player characters).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class Registry;

class CapsuleCollider : public Collider {
  public:
    static void Register(Registry& registry);

    float radius = 0.5f;  ///< m
    float height = 2;     ///< end to end, caps included, m
    int direction = 1;    ///< axis of the capsule: 0 = X, 1 = Y, 2 = Z

    ColliderShape Shape() const override;
    bool Gives(const ColliderShape& shape) const override;
};

}  // namespace engine
