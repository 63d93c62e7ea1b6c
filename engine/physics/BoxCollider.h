// A box collider: walls, floors, crates, trigger zones.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class Registry;

class BoxCollider : public Collider {
  public:
    static void Register(Registry& registry);

    BodyField<Vector3> size{body_, Vector3::One()};  ///< full edge lengths, m

    ColliderShape Shape() const override;
    bool Gives(const ColliderShape& shape) const override;
};

}  // namespace engine
