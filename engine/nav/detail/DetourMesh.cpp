/*
 * Turns NavTiles into a live Detour mesh with a query over it. Create allocates both, lays out the
 * grid, copies in the tiles and sets up the query last. On a failure the half-made object goes out
 * of scope and its destructor frees what it holds.
 */
#include "engine/nav/detail/DetourMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

#include <fmt/format.h>

namespace engine::nav::detail {
namespace {

constexpr int kQueryNodes = 8192;

}  // namespace

std::unique_ptr<DetourMesh> DetourMesh::Create(const NavTiles& tiles, std::string& error) {
    std::unique_ptr<DetourMesh> made(new DetourMesh);
    made->mesh_ = dtAllocNavMesh();
    made->query_ = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    std::memcpy(params.orig, tiles.grid.origin, sizeof params.orig);
    params.tileWidth = params.tileHeight = tiles.grid.tileWidth;
    params.maxTiles = tiles.grid.maxTiles;
    params.maxPolys = tiles.grid.maxPolys;
    if (!made->mesh_ || !made->query_ || dtStatusFailed(made->mesh_->init(&params))) {
        error = "the tile grid was refused";
        return nullptr;
    }
    for (size_t i = 0; i < tiles.tiles.size(); ++i) {
        const auto& tile = tiles.tiles[i];
        // With DT_TILE_FREE_DATA Detour later releases the buffer through dtFree, so it must come
        // from dtAlloc and cannot be the caller's vector.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!data) {
            error = "out of memory";
            return nullptr;
        }
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(made->mesh_->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused tile is not taken over by the mesh, so its buffer is freed here.
            dtFree(data);
            error = fmt::format("tile {} was refused", i);
            return nullptr;
        }
    }
    if (dtStatusFailed(made->query_->init(made->mesh_, kQueryNodes))) {
        error = "the query could not be set up";
        return nullptr;
    }
    return made;
}

DetourMesh::~DetourMesh() {
    // The query points into the mesh and goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

}  // namespace engine::nav::detail
