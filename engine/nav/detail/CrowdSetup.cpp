#include "engine/nav/detail/CrowdSetup.h"

#include <algorithm>

namespace engine::nav::detail {
namespace {

constexpr float kCrowdAgentRadius = 1.0f;  // sizes the crowd's neighbour grid and its search box

}  // namespace

dtCrowdAgentParams CrowdAgentParams(float radius, float height, float acceleration, float speed) {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, radius);
    p.height = std::max(0.01f, height);
    p.maxAcceleration = std::max(0.0f, acceleration);
    p.maxSpeed = std::max(0.0f, speed);
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = 2;
    return p;
}

// Obstacle avoidance of medium quality: five directions on two rings, refined once.
bool InitCrowd(dtCrowd& crowd, int capacity, dtNavMesh& mesh) {
    if (!crowd.init(capacity, kCrowdAgentRadius, &mesh)) return false;
    dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd.setObstacleAvoidanceParams(0, &avoidance);
    return true;
}

}  // namespace engine::nav::detail
