// A collider made of a mesh asset's triangles: level geometry such as ramps, stairs and furniture.
// Its triangles have no inside and collide from both faces; a mesh collider stands still or moves as a
// kinematic body (a dynamic rigid body cannot hold one).
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

class Mesh;
class Registry;

class MeshCollider : public Collider {
  public:
    static void Register(Registry& registry);

    BodyField<Ref<Mesh>> mesh{body_, {}};

    ColliderShape Shape() const override;
    bool Gives(const ColliderShape& shape) const override;
};

}  // namespace engine
