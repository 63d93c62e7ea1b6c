// The triangles and jump links a navigation mesh is built from: the static colliders of the loaded
// scenes (those with no rigid body above them, trigger zones left out) as world-space triangles, each
// marked walkable or blocking by its object's layer, and the enabled jump links. Its hash, together with
// the build settings, is the content key of the mesh's cache file.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class Collider;

struct NavLinkDef {
    Vector3 start;  ///< world space
    Vector3 end;
    float radius = 0.5f;  ///< metres around each end where the link meets the mesh
    bool bidirectional = true;
};

struct NavGeometry {
    std::vector<Vector3> vertices;  ///< world space
    std::vector<int> triangles;     ///< three vertex indices each, wound so that (b-a)x(c-a) faces out
    std::vector<uint8_t> walkable;  ///< per triangle: 1 on a walkable layer, 0 blocks only
    std::vector<NavLinkDef> links;

    size_t TriangleCount() const { return walkable.size(); }
    /// The collider's shape as triangles; false (nothing added) for a shape without area.
    bool AddCollider(const Collider& collider, bool walkableLayer);
};

/// Every static, solid, enabled collider on an active object of the loaded scenes, in scene order, and
/// every enabled jump link.
NavGeometry CollectNavGeometry(const NavMeshSettings& settings);

/// FNV-1a over the build format, the settings and the geometry: equal keys build equal meshes.
uint64_t NavContentHash(const NavGeometry& geometry, const NavMeshSettings& settings);

}  // namespace engine
