/*
 * Ties the settings component to the system that owns the mesh: enabling adds it to the system's
 * surfaces, the first frame asks for a mesh and disabling takes it out again. The static queries
 * go to the same system, so they need no particular component.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Reflect.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavMesh::Register(Registry& r) {
    r.Component<NavMesh>("NavMesh")
        .Field("agentRadius", &NavMesh::agentRadius)
        .Field("agentHeight", &NavMesh::agentHeight)
        .Field("stepHeight", &NavMesh::stepHeight)
        .Field("maxSlope", &NavMesh::maxSlope)
        .Field("cellSize", &NavMesh::cellSize)
        .Field("cellHeight", &NavMesh::cellHeight)
        .Field("tileSize", &NavMesh::tileSize)
        .Field("walkableLayers", &NavMesh::walkableLayers)
        .Field("debugDraw", &NavMesh::debugDraw)
        .Field("built", &NavMesh::built, kRuntime)
        .Field("fromCache", &NavMesh::fromCache, kRuntime)
        .Field("tileCount", &NavMesh::tileCount, kRuntime)
        .Field("contentKey", &NavMesh::contentKey, kRuntime);
}

NavMeshSettings NavMesh::Settings() const {
    // Matched by position, so the order must stay that of the fields in NavMeshSettings; two
    // swapped floats would still compile.
    return {agentRadius, agentHeight, stepHeight, maxSlope, cellSize, cellHeight, tileSize, walkableLayers};
}

void NavMesh::OnEnable() { NavSystem::Get().AddSurface(this); }

// By the first frame every object of the load is live, the other scenes' colliders included.
void NavMesh::Start() { NavSystem::Get().EnsureMesh(); }

void NavMesh::OnDisable() {
    // Find gives null when no world is current, and then there is no list to leave.
    if (NavSystem* system = NavSystem::Find()) system->RemoveSurface(this);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavPath& path) {
    return NavSystem::Get().CalculatePath(from, to, path);
}

bool NavMesh::SamplePosition(Vector3 position, float maxDistance, Vector3& hit) {
    return NavSystem::Get().SamplePosition(position, maxDistance, hit);
}

}  // namespace engine
