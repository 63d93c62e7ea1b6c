/*
 * Puts a handle-based interface over a Bullet dynamics world. Calls on a body look its handle up
 * in the body table, check the arguments and pass them to the Body, whose stored settings answer
 * most getters. Step simulates, then fills the event lists, which stay readable until the next
 * Step. Ray, sphere cast and overlap queries check their input, run the same Enter() call that
 * Step makes first, and collect hits through Bullet callbacks that filter by layer mask and
 * trigger setting.
 */
#include "engine/physics/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <tuple>
#include <type_traits>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/ObjectTags.h"
#include "engine/physics/detail/OverlapCollector.h"
#include "engine/physics/detail/QuerySupport.h"
#include "engine/physics/detail/RayCollector.h"
#include "engine/physics/detail/SweepCollector.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::physics {
namespace {

using detail::Body;

/// Runs f on the body, or returns f's default result for a null or stale handle.
template <class F>
auto WithBody(const detail::BodyTable& bodies, BodyId id, F&& f) {
    using Result = std::invoke_result_t<F, Body&>;
    Body* body = bodies.Find(id);
    // Stops debug builds at the faulty call. With NDEBUG the assert is gone and the null tests
    // below take over: on a stale handle SetMass returns false and Mass returns 0.
    assert(body != nullptr && "physics body handle is null or stale");
    if constexpr (std::is_void_v<Result>) {
        if (body) f(*body);
    } else {
        return body ? f(*body) : Result{};
    }
}

/// Metres: a sphere cast passes over shapes its sphere overlaps by more than this at its origin; shapes it
/// merely touches there are hit at distance 0 when the sphere moves into them.
constexpr float kSweepStartOverlap = 0.001f;

// The check returns the reason for a refusal, so an empty text means the layer is valid. The other
// Check functions are used the same way below.
bool IsLayer(int layer) {
    return detail::CheckLayer(layer).empty();
}

// Tests a temporary collision object that is never added to the world, so the query leaves no
// trace in the simulation. maxDistance is the largest signed distance that counts: 0 in
// OverlapSphere, while the -0.001 of SphereCast demands more than 1 mm of overlap.
std::vector<ShapeRef> Overlapping(detail::WorldState& s, btSphereShape& sphere, const btVector3& center,
                                  detail::QueryFilter filter, float maxDistance) {
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    detail::OverlapCollector collector(query, s.bodies, filter, maxDistance);
    s.dynamics.contactTest(&query, collector);
    return collector.Take();
}

}  // namespace

World::World() : state_(std::make_unique<detail::WorldState>()) {}

// Defined here, where WorldState is a complete type, because unique_ptr needs that to delete it.
World::~World() = default;

Vector3 World::Gravity() const {
    return detail::FromBullet(state_->dynamics.getGravity());
}

// A NaN or infinite component is refused and the old gravity stays.
bool World::SetGravity(Vector3 gravity) {
    if (!detail::IsFinite(gravity)) return false;
    state_->dynamics.setGravity(detail::ToBullet(gravity));
    return true;
}

bool World::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!IsLayer(a) || !IsLayer(b)) return false;
    state_->filter.SetLayersCollide(a, b, !ignore);
    // The filter is changed first, so that Refilter works with the new rule. Bodies on other
    // layers can't be affected by this pair and are left alone.
    state_->bodies.ForEach([&](Body& body) {
        if (body.Settings().layer == a || body.Settings().layer == b) body.Refilter();
    });
    return true;
}

// The layer checks come first, so an invalid number never reaches the filter; the answer is then
// false.
bool World::LayersCollide(int a, int b) const {
    return IsLayer(a) && IsLayer(b) && state_->filter.LayersCollide(a, b);
}

void World::Step(float dt) {
    detail::WorldState& s = *state_;
    if (!std::isfinite(dt) || dt <= 0) {
        // A refused step clears the events, or callers would handle those of the step before a
        // second time.
        s.events = {};
        return;
    }
    // CreateBody gives this same object to each new body, so what they left in it is dealt with
    // before the simulation runs.
    s.entering.Enter();
    // Damping is prepared for one step length, so the bodies are only visited when it changes:
    // with a steady dt of 0.02 the loop runs in the first such step and not again. Bodies created
    // later get the stored value in CreateBody.
    if (dt != s.dampingStep) {
        s.dampingStep = dt;
        s.bodies.ForEach([dt](Body& body) { body.SetDampingStep(dt); });
    }
    // With 0 substeps Bullet simulates exactly dt in one go. A dt of 0.02 is one step of 0.02, not
    // one of 1/60 with the rest carried over, so poses are never interpolated.
    s.dynamics.stepSimulation(dt, 0);
    s.contacts.Publish(s.events);
    // Only awake bodies can have moved: their triggers follow, and the dynamic ones are reported.
    const btAlignedObjectArray<btRigidBody*>& moving = s.dynamics.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
        const btRigidBody& rigid = *moving[i];
        if (!rigid.isActive()) continue;
        // Dereferenced without a test: each non-static rigid body in the dynamics world must have
        // its slot in the body table.
        Body& body = *s.bodies.AtSlot(detail::SlotOf(rigid));
        body.SyncTriggers();
        // Bullet's non-static list holds kinematic bodies too. Their triggers have to follow them,
        // but code sets their pose, so they are not reported.
        if (!rigid.isStaticOrKinematicObject()) s.events.awake.push_back(body.Id());
    }
}

// Refers to the world's own lists, which the next Step changes, even one refused for its dt. Copy
// what must last longer.
const StepEvents& World::Events() const {
    return state_->events;
}

// A refused definition creates nothing and returns a null handle with the reason. The damping step
// is passed along because Step only hands it out when dt changes.
BodyResult World::CreateBody(const BodyDef& def) {
    if (std::string error = detail::CheckBodyDef(def); !error.empty()) return {{}, std::move(error)};
    return {state_->bodies.Create(def, state_->dynamics, state_->entering, state_->dampingStep).Id(), {}};
}

void World::DestroyBody(BodyId body) {
    // The lambda only tells whether the handle is live: destroying a body twice asserts in debug
    // builds and does nothing in others.
    if (WithBody(state_->bodies, body, [](Body&) { return true; })) state_->bodies.Destroy(body);
}

bool World::IsValid(BodyId body) const {
    return state_->bodies.Find(body) != nullptr;
}

ShapeResult World::AddShape(BodyId body, const ShapeDef& def) {
    ShapeResult result = WithBody(state_->bodies, body, [&](Body& b) { return b.AddShape(def); });
    // A stale handle yields a default result, with shape -1 but no reason, so the reason is added
    // here. IsValid looks the body up without asserting.
    if (!IsValid(body)) result.error = "the body handle is null or stale";
    return result;
}

bool World::RemoveShape(BodyId body, int shape) {
    return WithBody(state_->bodies, body, [&](Body& b) { return b.RemoveShape(shape); });
}

// A stale handle gives the enumerator with value 0, which can't be told from a real answer; ask
// IsValid when in doubt.
BodyType World::Type(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().type; });
}

bool World::SetType(BodyId body, BodyType type) {
    return WithBody(state_->bodies, body, [&](Body& b) { return b.SetType(type); });
}

float World::Mass(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().mass; });
}

// False means a refused mass or a stale handle; in both cases no mass changes.
bool World::SetMass(BodyId body, float mass) {
    return WithBody(state_->bodies, body, [&](Body& b) {
        if (!detail::CheckMass(mass).empty()) return false;
        b.SetMass(mass);
        return true;
    });
}

bool World::UsesGravity(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().useGravity; });
}

void World::SetUseGravity(BodyId body, bool useGravity) {
    WithBody(state_->bodies, body, [&](Body& b) { b.SetUseGravity(useGravity); });
}

float World::LinearDamping(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().linearDamping; });
}

bool World::SetLinearDamping(BodyId body, float damping) {
    return WithBody(state_->bodies, body, [&](Body& b) {
        if (!detail::CheckDamping("damping", damping).empty()) return false;
        // The body takes both dampings together, so the angular one is passed back unchanged.
        // SetAngularDamping does the reverse.
        b.SetDamping(damping, b.Settings().angularDamping);
        return true;
    });
}

float World::AngularDamping(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().angularDamping; });
}

bool World::SetAngularDamping(BodyId body, float damping) {
    return WithBody(state_->bodies, body, [&](Body& b) {
        if (!detail::CheckDamping("damping", damping).empty()) return false;
        b.SetDamping(b.Settings().linearDamping, damping);
        return true;
    });
}

Vector3 World::CenterOfMass(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.CenterOfMass(); });
}

// An empty center skips the finite test and reaches the body as "none set"; a NaN or infinite one
// is refused and the earlier centre stays.
bool World::SetCenterOfMass(BodyId body, std::optional<Vector3> center) {
    return WithBody(state_->bodies, body, [&](Body& b) {
        if (center && !detail::IsFinite(*center)) return false;
        b.SetCenterOfMass(center);
        return true;
    });
}

Axes World::FreezePosition(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().freezePosition; });
}

void World::SetFreezePosition(BodyId body, Axes frozen) {
    // Both axis sets are replaced at once, so the rotation axes are read back from the settings;
    // leaving them out would release them.
    WithBody(state_->bodies, body, [&](Body& b) { b.SetFreeze(frozen, b.Settings().freezeRotation); });
}

Axes World::FreezeRotation(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().freezeRotation; });
}

void World::SetFreezeRotation(BodyId body, Axes frozen) {
    WithBody(state_->bodies, body, [&](Body& b) { b.SetFreeze(b.Settings().freezePosition, frozen); });
}

bool World::IsEnabled(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().enabled; });
}

void World::SetEnabled(BodyId body, bool enabled) {
    WithBody(state_->bodies, body, [&](Body& b) { b.SetEnabled(enabled); });
}

int World::Layer(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().layer; });
}

// The layer is tested inside the lambda, after the lookup, so a stale handle asserts even when the
// layer is invalid too.
bool World::SetLayer(BodyId body, int layer) {
    return WithBody(state_->bodies, body, [&](Body& b) {
        if (!IsLayer(layer)) return false;
        b.SetLayer(layer);
        return true;
    });
}

uint64_t World::UserData(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().userData; });
}

void World::SetUserData(BodyId body, uint64_t userData) {
    WithBody(state_->bodies, body, [&](Body& b) { b.SetUserData(userData); });
}

bool World::AllowsSleep(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.Settings().allowSleep; });
}

void World::SetAllowSleep(BodyId body, bool allow) {
    WithBody(state_->bodies, body, [&](Body& b) { b.SetAllowSleep(allow); });
}

bool World::IsSleeping(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.IsSleeping(); });
}

void World::WakeUp(BodyId body) {
    WithBody(state_->bodies, body, [](Body& b) { b.WakeUp(); });
}

Pose World::PoseOf(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.GetPose(); });
}

// The whole pose is checked before any of it is applied, so a refused one leaves the body where it
// was.
bool World::SetPose(BodyId body, const Pose& pose) {
    return WithBody(state_->bodies, body, [&](Body& b) {
        if (!detail::CheckPose(pose).empty()) return false;
        b.SetPose(pose);
        return true;
    });
}

Vector3 World::LinearVelocity(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.LinearVelocity(); });
}

// The finite test comes first and stops NaN from entering the simulation, where it would spread
// through contacts. Past it the body decides, so false can also be its own refusal. The force
// calls below work alike.
bool World::SetLinearVelocity(BodyId body, Vector3 velocity) {
    return WithBody(state_->bodies, body,
                    [&](Body& b) { return detail::IsFinite(velocity) && b.SetLinearVelocity(velocity); });
}

Vector3 World::AngularVelocity(BodyId body) const {
    return WithBody(state_->bodies, body, [](Body& b) { return b.AngularVelocity(); });
}

bool World::SetAngularVelocity(BodyId body, Vector3 velocity) {
    return WithBody(state_->bodies, body,
                    [&](Body& b) { return detail::IsFinite(velocity) && b.SetAngularVelocity(velocity); });
}

bool World::AddForce(BodyId body, Vector3 force, ForceMode mode) {
    return WithBody(state_->bodies, body,
                    [&](Body& b) { return detail::IsFinite(force) && b.AddForce(force, mode); });
}

bool World::AddTorque(BodyId body, Vector3 torque, ForceMode mode) {
    return WithBody(state_->bodies, body,
                    [&](Body& b) { return detail::IsFinite(torque) && b.AddTorque(torque, mode); });
}

bool World::AddForceAtPosition(BodyId body, Vector3 force, Vector3 position, ForceMode mode) {
    return WithBody(state_->bodies, body, [&](Body& b) {
        // Both vectors must be finite: the position sets the lever arm, so a bad one would spoil
        // the turning even with a good force.
        return detail::IsFinite(force) && detail::IsFinite(position) &&
               b.AddForceAtPosition(force, position, mode);
    });
}

std::optional<RayHit> World::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                     QueryTriggers triggers) const {
    const std::optional<detail::Segment> segment = detail::MakeSegment(origin, direction, maxDistance);
    // No segment could be made from the arguments, which reads as a miss, not as an error.
    if (!segment) return std::nullopt;
    // Queries make this call as well, so they don't have to wait for a Step to take account of
    // bodies created since the last one.
    state_->entering.Enter();
    detail::RayCollector collector(*segment, {layerMask, triggers}, detail::RayCollector::Mode::Nearest);
    state_->dynamics.rayTest(segment->from, segment->To(), collector);
    if (!collector.Nearest()) return std::nullopt;
    return detail::ToRayHit(state_->bodies, *collector.Nearest(), *segment);
}

std::vector<RayHit> World::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                      uint32_t layerMask, QueryTriggers triggers) const {
    const std::optional<detail::Segment> segment = detail::MakeSegment(origin, direction, maxDistance);
    if (!segment) return {};
    state_->entering.Enter();
    detail::RayCollector collector(*segment, {layerMask, triggers}, detail::RayCollector::Mode::EachShape);
    state_->dynamics.rayTest(segment->from, segment->To(), collector);
    std::vector<RayHit> hits;
    for (const detail::RawHit& raw : collector.EachShape())
        hits.push_back(detail::ToRayHit(state_->bodies, raw, *segment));
    // Bullet reports hits in no order of distance. Equal distances are settled by body and then
    // shape index, so hits at 2, 1.5 and 2 m come out as 1.5 first, then the two at 2 m in handle
    // order, the same on each call.
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        return std::tie(x.distance, x.collider.body, x.collider.shape) <
               std::tie(y.distance, y.collider.body, y.collider.shape);
    });
    return hits;
}

std::optional<RayHit> World::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                        uint32_t layerMask, QueryTriggers triggers) const {
    const std::optional<detail::Segment> segment = detail::MakeSegment(origin, direction, maxDistance);
    if (!segment || !std::isfinite(radius) || radius <= 0) return std::nullopt;
    state_->entering.Enter();
    const detail::QueryFilter filter{layerMask, triggers};
    btSphereShape sphere(radius);
    // The overlap test at the origin runs first, and the sweep gets its result as the shapes to
    // pass over. A sphere of radius 0.5 whose centre is 0.4 above a floor overlaps it by 0.1 and
    // ignores it; at 0.4995 the overlap is 0.0005, within the limit, and the floor can be hit.
    detail::SweepCollector collector(
        state_->bodies, filter, Overlapping(*state_, sphere, segment->from, filter, -kSweepStartOverlap));
    const btQuaternion unrotated = btQuaternion::getIdentity();
    // A sphere looks the same however it is turned, so both ends use the identity rotation and
    // only the path matters.
    state_->dynamics.convexSweepTest(&sphere, btTransform(unrotated, segment->from),
                                     btTransform(unrotated, segment->To()), collector);
    if (!collector.Hit()) return std::nullopt;
    return detail::ToRayHit(state_->bodies, *collector.Hit(), *segment);
}

std::vector<ShapeRef> World::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                           QueryTriggers triggers) const {
    // Input that isn't finite, or a radius of 0 or less, gives an empty list, the same as finding
    // nothing.
    if (!detail::IsFinite(center) || !std::isfinite(radius) || radius <= 0) return {};
    state_->entering.Enter();
    btSphereShape sphere(radius);
    return Overlapping(*state_, sphere, detail::ToBullet(center), {layerMask, triggers}, 0);
}

}  // namespace engine::physics
