// The cache file of a built navigation mesh, kept in the data folder so that the next load of the same
// content reads the mesh instead of building it. The file holds the content key it was built for, the
// tile grid and the tiles; the reader refuses anything it did not write whole (size limit, checksum,
// every tile checked before Detour sees it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/nav/detail/NavTiles.h"

namespace engine::nav {

/// Larger files are refused unread.
constexpr size_t kMaxNavCacheBytes = size_t{64} << 20;

struct NavCache {
    uint64_t key = 0;
    detail::NavTiles tiles;
};

/// The file's bytes.
std::string WriteNavCache(const NavCache& cache);
/// False with the reason when the bytes are not a whole cache file of this build.
bool ReadNavCache(std::span<const uint8_t> bytes, NavCache& out, std::string& error);
/// The file's bytes, at most kMaxNavCacheBytes; false with the reason when it cannot be read.
bool ReadNavCacheFile(const std::string& path, std::string& bytes, std::string& error);

}  // namespace engine::nav
