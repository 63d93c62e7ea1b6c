// A one-shot tool that freezes a posed figure (the birthday child mid-jump, for a photo) into a static
// copy beside it, then removes itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class Registry;
class SkinnedMeshRenderer;
}  // namespace engine

class SkinMeshToMesh : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::SkinnedMeshRenderer> skinmesh;
    engine::Ref<engine::MeshRenderer> mesh;      ///< made by Convert
    engine::Ref<engine::MeshFilter> meshfilter;  ///< made by Convert, holding the baked mesh

    /// Bakes the figure as posed now into a new object "SkinMeshToMesh" at this object's pose.
    void Convert();
};
