// A triangle mesh data asset (content/assets/<path>.yaml, type Mesh): the vertices and triangles of
// level geometry that mesh colliders are built from.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

class Mesh : public Asset {
  public:
    static void Register(Registry& registry);

    std::vector<Vector3> vertices;  ///< metres, the mesh's own frame
    std::vector<int> triangles;     ///< three vertex indices per triangle

    /// Refuses a triangle list that is not whole or names a vertex that does not exist.
    bool Loaded(std::string& error) override;
};

}  // namespace engine
