// A capsule collider: the body of a walking character (the player, the non-player characters).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class Registry;

class CapsuleCollider : public Collider {
  public:
    static void Register(Registry& registry);

    BodyField<float> radius{body_, 0.5f};  ///< m
    BodyField<float> height{body_, 2};     ///< end to end, caps included, m
    BodyField<int> direction{body_, 1};    ///< axis of the capsule: 0 = X, 1 = Y, 2 = Z

    ColliderShape Shape() const override;
    bool Gives(const ColliderShape& shape) const override;
};

}  // namespace engine
