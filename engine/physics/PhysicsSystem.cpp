#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformListener.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/ObjectKey.h"
#include "engine/physics/detail/SceneBody.h"
#include "engine/physics/detail/TriggerDispatch.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using physics::detail::SceneBody;

// The current world's system, so that queries skip the service lookup; cleared when that system ends.
PhysicsSystem* g_current = nullptr;

}  // namespace

/// The bodies that follow one transform, as its listener. The body syncing out is deaf to its own writes;
/// bodies below it hear them.
class PhysicsSystem::Followers final : public TransformListener {
  public:
    Followers(PhysicsSystem& system, Transform& transform) : system_(system), transform_(transform) {
        transform_.SetListener(this);
    }
    ~Followers() { transform_.SetListener(nullptr); }

    void TransformChanged(Transform&) override {
        for (SceneBody* body : bodies_) {
            if (body != system_.writing_) system_.changed_.Add(*body);
        }
    }

    std::vector<SceneBody*>& Bodies() { return bodies_; }

  private:
    PhysicsSystem& system_;
    Transform& transform_;
    std::vector<SceneBody*> bodies_;  // a body once per follow
};

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world),
      changed_(&SceneBody::changedAt_),
      moving_(&SceneBody::movingAt_),
      triggers_(std::make_unique<physics::detail::TriggerDispatch>()) {
    for (const auto& [a, b] : world.Service<SceneManager>().Build().ignoredLayerPairs)
        simulation_.IgnoreLayerCollision(a, b);
    world.AddPhase(FrameWork::PhysicsSimulation, [this] { Step(Time::FixedDeltaTime()); });
}

PhysicsSystem::~PhysicsSystem() {
    if (g_current == this) g_current = nullptr;
}

PhysicsSystem& PhysicsSystem::Get() {
    World& world = World::Current();
    if (!g_current || &g_current->world_ != &world) g_current = &world.Service<PhysicsSystem>();
    return *g_current;
}

Collider* PhysicsSystem::ColliderOf(const physics::ShapeRef& shape) {
    return dynamic_cast<Collider*>(physics::detail::ObjectOf(shape.shapeUserData));
}

// Regrouping may release queued bodies (holes, skipped) and store new ones (queued, synced in this
// pass). A synced body reads back after the next step.
void PhysicsSystem::SyncTransforms() {
    Compact();
    changed_.Sort();
    std::vector<Collider*> regroup;
    for (size_t i = 0; i < changed_.Size(); ++i) {
        SceneBody* body = changed_.TakeAt(i);
        if (!body) continue;
        body->SyncIn(regroup);
        moving_.Add(*body);
        if (regroup.empty()) continue;
        Regroup(regroup);
        regroup.clear();
    }
    changed_.Take();
}

void PhysicsSystem::Step(float dt) {
    SyncTransforms();
    for (SceneBody* body : wheeled_) body->DriveWheels(dt);
    simulation_.Step(dt);
    SyncOut(dt);
    triggers_->Dispatch(simulation_.Events());
}

// Nothing here releases a body; what a pose written to a transform moves below it syncs in next step.
void PhysicsSystem::SyncOut(float dt) {
    for (const physics::BodyId id : simulation_.Events().awake) {
        if (SceneBody* body = Owner(id)) moving_.Add(*body);
    }
    moving_.Sort();
    for (SceneBody* body : moving_.Take()) {
        writing_ = body;
        body->SyncOut(dt);
        if (body->NeedsSyncOut()) moving_.Add(*body);
    }
    writing_ = nullptr;
}

SceneBody* PhysicsSystem::Owner(physics::BodyId id) const {
    SceneBody* body = id.index < owners_.size() ? owners_[id.index] : nullptr;
    return body && body->Id() == id ? body : nullptr;
}

void PhysicsSystem::Changed(SceneBody& body) {
    changed_.Add(body);
}

void PhysicsSystem::Follow(Transform& transform, SceneBody& body) {
    std::unique_ptr<Followers>& followers = followers_[&transform];
    if (!followers) followers = std::make_unique<Followers>(*this, transform);
    followers->Bodies().push_back(&body);
}

void PhysicsSystem::Unfollow(Transform& transform, SceneBody& body) {
    const auto it = followers_.find(&transform);
    if (it == followers_.end()) return;
    std::vector<SceneBody*>& bodies = it->second->Bodies();
    const auto follow = std::find(bodies.begin(), bodies.end(), &body);
    if (follow != bodies.end()) bodies.erase(follow);
    if (bodies.empty()) followers_.erase(it);
}

void PhysicsSystem::AddCollider(Collider& collider) {
    Attach(collider);
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    SceneBody* body = collider.body_;
    if (!body) return;
    body->RemoveCollider(collider);
    if (!body->Rigid()) Release(*body);
}

void PhysicsSystem::EnableBody(RigidBody& rigid) {
    SceneBody& body = BodyOf(rigid);
    body.SetEnabled(true);
    moving_.Add(body);
}

void PhysicsSystem::DisableBody(RigidBody& rigid) {
    if (rigid.body_) rigid.body_->SetEnabled(false);
}

// The colliders go to the next rigid body up or become static; the wheels stop.
void PhysicsSystem::RemoveBody(RigidBody& rigid) {
    SceneBody* body = rigid.body_;
    if (!body) return;
    const std::vector<Collider*> colliders = body->Colliders();
    Release(*body);
    leaving_ = &rigid;
    for (Collider* collider : colliders) Attach(*collider);
    leaving_ = nullptr;
}

void PhysicsSystem::AddWheel(WheelCollider& wheel) {
    RigidBody* rigid = NearestRigidBody(wheel);
    if (!rigid) {
        Log::Warningf("{}: WheelCollider: no RigidBody on the object or above it; the wheel does nothing",
                      wheel.gameObject()->Path());
        return;
    }
    SceneBody& body = BodyOf(*rigid);
    body.AddWheel(wheel);
    moving_.Add(body);
    if (std::find(wheeled_.begin(), wheeled_.end(), &body) == wheeled_.end()) wheeled_.push_back(&body);
}

void PhysicsSystem::RemoveWheel(WheelCollider& wheel) {
    SceneBody* body = wheel.body_;
    if (!body) return;
    body->RemoveWheel(wheel);
    if (!body->HasWheels()) std::erase(wheeled_, body);
}

void PhysicsSystem::ReportDroppedTriangles(const Mesh& mesh, int count) {
    if (!reportedMeshes_.insert(&mesh).second) return;
    const std::string& name = mesh.AssetPath().empty() ? mesh.Name() : mesh.AssetPath();
    Log::Warningf("Mesh \"{}\": {} degenerate triangle{} left out of its colliders", name, count,
                  count == 1 ? "" : "s");
}

// A new rigid body takes over the colliders below it that were static or with a rigid body further up.
SceneBody& PhysicsSystem::BodyOf(RigidBody& rigid) {
    if (rigid.body_) return *rigid.body_;
    SceneBody& body = Store(std::make_unique<SceneBody>(*this, rigid));
    std::vector<Collider*> below;
    for (Collider* collider : rigid.gameObject()->GetComponentsInChildren<Collider>(true)) {
        if (collider->body_) below.push_back(collider);
    }
    Regroup(below);
    return body;
}

RigidBody* PhysicsSystem::NearestRigidBody(const Component& component) const {
    for (const Transform* t = component.transform(); t; t = t->Parent()) {
        for (RigidBody* rigid : t->gameObject()->GetComponents<RigidBody>()) {
            if (rigid != leaving_) return rigid;
        }
    }
    return nullptr;
}

void PhysicsSystem::Attach(Collider& collider) {
    if (RigidBody* rigid = NearestRigidBody(collider)) {
        BodyOf(*rigid).AddCollider(collider);
    } else {
        Store(std::make_unique<SceneBody>(*this, collider));
    }
}

void PhysicsSystem::Regroup(const std::vector<Collider*>& colliders) {
    for (Collider* collider : colliders) {
        if (!collider->body_ || NearestRigidBody(*collider) == collider->body_->Rigid()) continue;
        RemoveCollider(*collider);
        Attach(*collider);
    }
}

// A new rigid body syncs in at the next step (for a move asked for before it existed) and reads back
// after it; a static body is in step from the start.
SceneBody& PhysicsSystem::Store(std::unique_ptr<SceneBody> body) {
    SceneBody& stored = *body;
    stored.SetSlot(bodies_.size());
    bodies_.push_back(std::move(body));
    const uint32_t index = stored.Id().index;
    if (index >= owners_.size()) owners_.resize(index + 1);
    owners_[index] = &stored;
    if (stored.Rigid()) changed_.Add(stored);
    return stored;
}

void PhysicsSystem::Release(SceneBody& body) {
    std::erase(wheeled_, &body);
    changed_.Remove(body);
    moving_.Remove(body);
    owners_[body.Id().index] = nullptr;
    bodies_[body.Slot()].reset();
    ++released_;
}

void PhysicsSystem::Compact() {
    if (released_ == 0) return;
    size_t out = 0;
    for (auto& body : bodies_) {
        if (!body) continue;
        body->SetSlot(out);
        bodies_[out++] = std::move(body);
    }
    bodies_.resize(out);
    released_ = 0;
}

}  // namespace engine
