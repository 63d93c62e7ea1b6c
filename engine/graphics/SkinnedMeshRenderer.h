// A figure whose surface follows a skeleton: each part is a built-in shape carried by a bone (a head on
// the neck, a forearm on the elbow), drawn wherever the bones are posed this frame. BakeMesh freezes the
// current pose into one static mesh (a statue of the figure).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/graphics/MeshData.h"
#include "engine/graphics/PrimitiveMesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
class Registry;
class Transform;

struct SkinnedPart {
    Ref<Transform> bone;
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size = Vector3::One();  ///< metres, in the bone's frame
    Vector3 center;                 ///< in the bone's frame
};

class SkinnedMeshRenderer : public Renderer {
  public:
    static void Register(Registry& registry);

    std::vector<SkinnedPart> parts;  ///< a part whose bone is unset is not drawn

    /// The parts as posed now, in world space, for drawing.
    MeshData PosedMesh() const;
    /// Replaces `mesh`'s triangles with the parts as posed now, in this renderer's own frame.
    void BakeMesh(Mesh& mesh) const;
};

}  // namespace engine
