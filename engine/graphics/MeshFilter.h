// Holds the mesh that the MeshRenderer on its object draws when the renderer names no mesh or shape of
// its own: how a mesh made at run time (a baked pose) is put on screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Mesh;
class Registry;

class MeshFilter : public Component {
  public:
    static void Register(Registry& registry);

    Ref<Mesh> mesh;
};

}  // namespace engine
