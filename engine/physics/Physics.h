// Scene queries for game code: rays, swept spheres and overlaps against the colliders of the running
// world, with layer masks and the choice to see trigger zones; plus the world's gravity and layer
// collision matrix. The character motor's ground and wall probes, the non-player characters' sight and
// the spray gun's aim are built on these.
//
// Queries see the colliders where the last physics step left them, together with colliders enabled or
// disabled since; call SyncTransforms first to see transforms moved by code since that step too. A ray
// that starts inside a box, sphere or capsule does not hit it.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Query.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

using QueryTriggers = physics::QueryTriggers;

struct RaycastHit {
    Vector3 point;       ///< metres, world space
    Vector3 normal;      ///< unit, world space, facing the ray
    float distance = 0;  ///< metres from the origin
    Collider* collider = nullptr;
    Transform* transform = nullptr;  ///< the collider's rigid body's transform, else the collider's own
    RigidBody* rigidbody = nullptr;  ///< nullptr for a static collider
};

class Physics {
  public:
    /// Every layer but layer 2, "Ignore Raycast".
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest hit along the ray (the direction need not be unit length); casts reach at most
    /// physics::kMaxQueryDistance.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                             LayerMask layers = kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    /// The nearest hit of each collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = kInfinity,
                                              LayerMask layers = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    /// The first collider a sphere of the radius touches as it moves along the ray; colliders it overlaps
    /// at its start are passed over (OverlapSphere finds those).
    static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                float maxDistance = kInfinity,
                                                LayerMask layers = kDefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                LayerMask layers = LayerMask::Everything(),
                                                QueryTriggers triggers = QueryTriggers::Collide);

    /// m/s², default (0, -9.81, 0).
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    /// Whether bodies on the two layers meet; false for a layer outside 0..31. All pairs meet but those
    /// content/build.yaml lists under physics: ignore.
    static bool LayersCollide(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);

    /// Brings every body up to date with its components now instead of at the next physics step.
    static void SyncTransforms();
};

}  // namespace engine
