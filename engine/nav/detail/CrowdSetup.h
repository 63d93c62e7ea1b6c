// How the engine sets up Detour's crowd and its agents: the capacity, neighbour search and obstacle
// avoidance of the crowd, and an agent's steering options.
#pragma once

#include <DetourCrowd.h>

namespace engine::nav::detail {

/// Sizes and steering of one agent; sizes below a centimetre count as a centimetre.
dtCrowdAgentParams CrowdAgentParams(float radius, float height, float acceleration, float speed);
/// False when Detour refuses the capacity or the mesh.
bool InitCrowd(dtCrowd& crowd, int capacity, dtNavMesh& mesh);

}  // namespace engine::nav::detail
