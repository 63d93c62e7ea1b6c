// A sphere collider: balls and round trigger zones.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class Registry;

class SphereCollider : public Collider {
  public:
    static void Register(Registry& registry);

    BodyField<float> radius{body_, 0.5f};  ///< m

    ColliderShape Shape() const override;
    bool Gives(const ColliderShape& shape) const override;
};

}  // namespace engine
