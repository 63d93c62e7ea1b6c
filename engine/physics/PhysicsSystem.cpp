#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), triggers_(std::make_unique<physics::detail::TriggerDispatch>()) {
    for (const auto& [a, b] : world.Service<SceneManager>().Build().ignoredLayerPairs)
        simulation_.IgnoreLayerCollision(a, b);
    world.AddPhase(FramePhase::PhysicsStep, 0, [this] { Step(Time::FixedDeltaTime()); });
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

// Regrouping may release bodies (null slots, skipped) and store new ones (appended, synced in this pass).
void PhysicsSystem::SyncTransforms() {
    Compact();
    std::vector<Collider*> regroup;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (!bodies_[i]) continue;
        bodies_[i]->SyncIn(regroup);
        if (regroup.empty()) continue;
        Regroup(regroup);
        regroup.clear();
    }
}

void PhysicsSystem::Step(float dt) {
    SyncTransforms();
    for (SceneBody* body : wheeled_) body->DriveWheels(dt);
    simulation_.Step(dt);
    for (const auto& body : bodies_) {
        if (body) body->SyncOut(dt);
    }
    triggers_->Dispatch(simulation_.Events());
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
    BodyOf(rigid).SetEnabled(true);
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

SceneBody& PhysicsSystem::Store(std::unique_ptr<SceneBody> body) {
    body->SetSlot(bodies_.size());
    bodies_.push_back(std::move(body));
    return *bodies_.back();
}

void PhysicsSystem::Release(SceneBody& body) {
    std::erase(wheeled_, &body);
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
