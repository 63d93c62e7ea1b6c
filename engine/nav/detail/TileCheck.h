// Checks that bytes read back from a cache file are a Detour tile that Detour can use without reading
// out of bounds: Detour trusts every count and index inside a tile it is given.
#pragma once

#include <cstddef>
#include <string>

#include "engine/nav/detail/NavTiles.h"

namespace engine::nav::detail {

/// Metres (100 km): coordinates beyond are refused, so that Detour's squared distances stay finite.
constexpr float kMaxCoordinate = 1e5f;

/// False with the reason when the tile is not whole, names an index outside its arrays, holds a number
/// that is not finite or lies beyond 100 km, or does not sit on the grid.
bool CheckTile(const unsigned char* data, size_t size, const TileGrid& grid, std::string& error);

}  // namespace engine::nav::detail
