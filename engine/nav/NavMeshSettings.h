// What a navigation mesh is built for: the agent's size and reach, the voxel resolution and the tile
// size, and which layers count as walkable ground. Every field is part of the cache key.
#pragma once

#include "engine/core/Layers.h"

namespace engine {

struct NavMeshSettings {
    float agentRadius = 0.3f;  ///< metres kept clear of walls
    float agentHeight = 1.8f;  ///< metres of headroom a walkable surface needs
    float stepHeight = 0.35f;  ///< metres an agent steps up or down without a link
    float maxSlope = 45;       ///< degrees; steeper ground is not walkable
    float cellSize = 0.1f;     ///< metres, horizontal voxel size
    float cellHeight = 0.05f;  ///< metres, vertical voxel size
    int tileSize = 64;         ///< cells along a tile's side
    /// Static colliders on these layers give walkable ground; the others only block.
    LayerMask walkableLayers = LayerMask::Everything();
};

}  // namespace engine
