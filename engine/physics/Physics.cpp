/*
 * Forwards scene queries and world settings to the current world's simulation and turns its raw
 * hits into scene objects. Each query hands over the layer mask as bits, then finds the collider
 * behind each shape through PhysicsSystem and drops shapes whose collider is gone. No state is
 * kept here between calls, and no query syncs transforms first.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Looked up on each call, because Get follows the current world and creates its system on first
// use.
physics::World& Simulation() {
    return PhysicsSystem::Get().Simulation();
}

/// Empty when the hit's collider no longer exists.
std::optional<RaycastHit> ToHit(const physics::RayHit& hit) {
    Collider* collider = PhysicsSystem::ColliderOf(hit.collider);
    if (!collider) return std::nullopt;
    RigidBody* rigid = collider->AttachedRigidBody();
    // A collider on a child of a rigid body's object reports the body's transform, not the
    // child's; the collider pointer still tells which part was hit.
    return RaycastHit{
        hit.point, hit.normal, hit.distance, collider, rigid ? rigid->transform() : collider->transform(),
        rigid};
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           LayerMask layers, QueryTriggers triggers) {
    const auto hit = Simulation().Raycast(origin, direction, maxDistance, layers.value, triggers);
    // Only the nearest hit is converted: if its collider is gone the result is empty, even with
    // another collider behind it.
    return hit ? ToHit(*hit) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask layers, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    for (const physics::RayHit& hit :
         Simulation().RaycastAll(origin, direction, maxDistance, layers.value, triggers)) {
        // Skipping a hit leaves the others in the order the simulation gave them.
        if (auto converted = ToHit(hit)) hits.push_back(*converted);
    }
    return hits;
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, LayerMask layers, QueryTriggers triggers) {
    const auto hit = Simulation().SphereCast(origin, radius, direction, maxDistance, layers.value, triggers);
    return hit ? ToHit(*hit) : std::nullopt;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask layers,
                                              QueryTriggers triggers) {
    std::vector<Collider*> colliders;
    for (const physics::ShapeRef& shape :
         Simulation().OverlapSphere(center, radius, layers.value, triggers)) {
        if (Collider* collider = PhysicsSystem::ColliderOf(shape)) colliders.push_back(collider);
    }
    return colliders;
}

Vector3 Physics::Gravity() {
    return Simulation().Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    Simulation().SetGravity(gravity);
}

bool Physics::LayersCollide(int a, int b) {
    return Simulation().LayersCollide(a, b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    Simulation().IgnoreLayerCollision(a, b, ignore);
}

void Physics::SyncTransforms() {
    PhysicsSystem::Get().SyncTransforms();
}

}  // namespace engine
