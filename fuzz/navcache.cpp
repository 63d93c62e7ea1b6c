// Reads arbitrary bytes as a navigation mesh cache file. The first byte chooses whether the checksum is
// stamped right before reading, so that most inputs get past it to the tile checks. Whatever is
// accepted must write back to the same bytes, and Detour must take it and answer queries on it.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/detail/DetourMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    constexpr size_t kHeader = 32;
    if ((data[0] & 1) && bytes.size() >= kHeader) {
        uint64_t h = 14695981039346656037ull;
        for (size_t i = kHeader; i < bytes.size(); ++i)
            h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
        std::memcpy(&bytes[24], &h, sizeof h);
    }
    engine::nav::NavCache cache;
    std::string error;
    if (!engine::nav::ReadNavCache({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, cache, error))
        return 0;
    if (engine::nav::WriteNavCache(cache) != bytes) __builtin_trap();
    auto mesh = engine::nav::detail::DetourMesh::Create(cache.tiles, error);
    if (!mesh) return 0;
    const float centre[3] = {cache.tiles.grid.origin[0] + 1, cache.tiles.grid.origin[1], cache.tiles.grid.origin[2] + 1};
    const float extents[3] = {50, 50, 50};
    dtQueryFilter filter;
    dtPolyRef start = 0, end = 0;
    float a[3], b[3];
    mesh->Query().findNearestPoly(centre, extents, &filter, &start, a);
    const float far[3] = {centre[0] + 20, centre[1], centre[2] + 20};
    mesh->Query().findNearestPoly(far, extents, &filter, &end, b);
    if (!start || !end) return 0;
    dtPolyRef path[64];
    int count = 0;
    mesh->Query().findPath(start, end, a, b, &filter, path, &count, 64);
    float corners[3 * 32];
    int cornerCount = 0;
    if (count > 0) mesh->Query().findStraightPath(a, b, path, count, corners, nullptr, nullptr, &cornerCount, 32);
    return 0;
}
