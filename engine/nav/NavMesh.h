// The navigation mesh of the loaded scenes, placed as one object in a scene: its settings say which
// agent it is built for. When the scene loads, the mesh is built from the static colliders and jump
// links of every loaded scene, or read from its cache file in the data folder when the content has not
// changed since. Agents walk on it and code asks it for paths (CalculatePath). One mesh is in use at a
// time: the first enabled one.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavPath.h"

namespace engine {

class Registry;

class NavMesh : public Behaviour {
  public:
    static void Register(Registry& registry);

    float agentRadius = 0.3f;  ///< metres kept clear of walls
    float agentHeight = 1.8f;  ///< metres of headroom
    float stepHeight = 0.35f;  ///< metres stepped up or down without a link
    float maxSlope = 45;       ///< degrees
    float cellSize = 0.1f;     ///< metres, horizontal voxel size
    float cellHeight = 0.05f;  ///< metres, vertical voxel size
    int tileSize = 64;         ///< cells along a tile's side
    /// Static colliders on these layers give walkable ground; the others only block.
    LayerMask walkableLayers = LayerMask::Everything();
    /// Draws the mesh, the links and the agents' paths in the window (F3 toggles it).
    bool debugDraw = false;

    // Run-time state.
    bool built = false;      ///< the mesh is in use
    bool fromCache = false;  ///< it was read from the cache file rather than built
    int tileCount = 0;
    uint64_t contentKey = 0;  ///< hash of the build input, the cache file's key

    NavMeshSettings Settings() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    /// The route from `from` to `to` over every area, each end moved onto the mesh nearby. False (and an
    /// invalid, empty path) when either end is off the mesh or there is no mesh; a route that cannot
    /// reach `to` is partial and counts as found.
    static bool CalculatePath(Vector3 from, Vector3 to, NavPath& path);
    /// The nearest point of the mesh within `maxDistance`; false when there is none.
    static bool SamplePosition(Vector3 position, float maxDistance, Vector3& hit);
};

}  // namespace engine
