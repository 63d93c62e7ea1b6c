// The navigation module's state in a world: the mesh in use (built or read from its cache when the first
// enabled NavMesh asks), the crowd its agents move in, path queries, and the debug drawing of the mesh
// and the agents' paths. The crowd is updated once per frame in the animation phase, before the
// animation controllers (order -10).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavPath.h"

namespace engine {

class NavAgent;
class NavMesh;
struct NavGeometry;
struct NavMeshSettings;

namespace nav::detail {
struct NavTiles;
}

class NavSystem : public WorldService {
  public:
    explicit NavSystem(World& world);
    ~NavSystem() override;
    static NavSystem& Get();
    static NavSystem* Find();

    void AddSurface(NavMesh* surface);
    void RemoveSurface(NavMesh* surface);
    /// The mesh of the first enabled surface, built or read now if it is not yet; false without one.
    bool EnsureMesh();
    bool HasMesh() const;
    /// Uses these tiles as the mesh, with no surface behind it (tests and benchmarks).
    bool UseTiles(const nav::detail::NavTiles& tiles, std::string& error);

    bool CalculatePath(Vector3 from, Vector3 to, NavPath& path);
    bool SamplePosition(Vector3 position, float maxDistance, Vector3& hit);

    void AddAgent(NavAgent* agent);
    void RemoveAgent(NavAgent* agent);
    bool Warp(NavAgent& agent, Vector3 position);
    /// One crowd update of dt seconds: agents placed and synced, the crowd stepped, their fields read back.
    void UpdateAgents(float dt);

    /// The file a surface's mesh is cached in, empty without a data folder.
    static std::string CachePath(const std::string& dataDir, const std::string& sceneName);

  private:
    struct Impl;
    void Frame();
    void DrawDebug();

    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
