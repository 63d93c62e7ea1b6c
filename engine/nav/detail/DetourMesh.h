// A navigation mesh handed to Detour: the tiled mesh and a query object over it, made from NavTiles.
#pragma once

#include <memory>
#include <string>

#include "engine/nav/detail/NavTiles.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine::nav::detail {

class DetourMesh {
  public:
    /// nullptr with `error` set when Detour refuses the grid or a tile.
    static std::unique_ptr<DetourMesh> Create(const NavTiles& tiles, std::string& error);
    ~DetourMesh();

    dtNavMesh& Mesh() const { return *mesh_; }
    dtNavMeshQuery& Query() const { return *query_; }

  private:
    DetourMesh() = default;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine::nav::detail
