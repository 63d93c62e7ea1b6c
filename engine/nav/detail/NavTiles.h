// A navigation mesh as tiles of Detour data, before it is handed to Detour: the tile grid it is laid out
// on and each tile's bytes. Built from geometry, or read back from a cache file.
#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavGeometry.h"

namespace engine::nav::detail {

/// The settings' bounds on a cell's and a tile's side; a grid read back from a cache file keeps to the tile
/// widths they allow (tiny tiles would make every query visit millions of them).
constexpr float kMinCellSize = 0.01f;
constexpr float kMaxCellSize = 2;
constexpr int kMinTileSize = 16;
constexpr int kMaxTileSize = 256;

/// Where the tiles lie: a square grid on the xz plane, and how many bits of a polygon reference go to
/// the tile and to the polygon within it.
struct TileGrid {
    float origin[3] = {0, 0, 0};  ///< world space, the grid's lowest corner
    float tileWidth = 0;          ///< metres along x and z
    int tilesX = 0;
    int tilesZ = 0;
    int maxTiles = 0;  ///< a power of two, at least tilesX * tilesZ
    int maxPolys = 0;  ///< polygons one tile may hold, a power of two

    friend bool operator==(const TileGrid&, const TileGrid&) = default;
};

struct NavTiles {
    TileGrid grid;
    std::vector<std::vector<unsigned char>> tiles;  ///< Detour tile data, in grid order, empty tiles left out
};

/// The grid for this geometry and these settings; false with `error` when they cannot make one.
bool ComputeTileGrid(const NavGeometry& geometry, const NavMeshSettings& settings, TileGrid& grid,
                     std::string& error);

/// Voxelises the geometry tile by tile and builds each tile's polygons with their links.
bool BuildNavTiles(const NavGeometry& geometry, const NavMeshSettings& settings, NavTiles& out,
                   std::string& error);

}  // namespace engine::nav::detail
