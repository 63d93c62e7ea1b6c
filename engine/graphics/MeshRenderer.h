// A solid in the 3D view: a mesh asset's triangles or a built-in shape of a given size, centred on an
// offset from its object, drawn with its material (walls, furniture, props, the characters' body parts).
// With neither, it draws the mesh of a MeshFilter on its object.
#pragma once

#include "engine/core/Ref.h"
#include "engine/graphics/PrimitiveMesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
class Registry;

class MeshRenderer : public Renderer {
  public:
    static void Register(Registry& registry);

    /// Drawn when no mesh is set.
    PrimitiveShape shape = PrimitiveShape::None;
    /// Metres of the box the shape fills, in the object's frame (scaled by its transform).
    Vector3 size = Vector3::One();
    /// Where the shape's centre sits in the object's frame.
    Vector3 center;
    /// Level geometry, drawn from both faces; it wins over the shape.
    Ref<Mesh> mesh;
    /// Stands in the sun's light (opaque solids only).
    bool castShadows = true;

    /// The mesh drawn: `mesh`, else (without a shape) the MeshFilter's; nullptr for a shape or nothing.
    Mesh* DrawnMesh() const;
};

}  // namespace engine
