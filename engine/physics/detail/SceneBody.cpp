/*
 * Keeps one physics body and the scene components behind it in agreement, in both directions.
 * Before a step SyncIn pushes changed fields, then the pose, then changed shapes into the world;
 * after it SyncOut copies pose and velocities back to the transform and the rigid body. Change is
 * found by comparison with cached copies of what was last applied or read back (applied_,
 * velocity_, pose_, the transform stamps), so whatever writes to the world or the components must
 * refresh the matching copy too. Forces applied between steps make the same round trip for
 * settings and velocities at once.
 */
#include "engine/physics/detail/SceneBody.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/ObjectKey.h"
#include "engine/physics/detail/SameBits.h"
#include "engine/physics/detail/WheelRig.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::physics::detail {
namespace {

using Change = TransformStamp::Change;

// Tests one flag per axis, in the order x, y, z.
Axes AxesOf(RigidBodyConstraints set, RigidBodyConstraints x, RigidBodyConstraints y,
            RigidBodyConstraints z) {
    return {HasAll(set, x), HasAll(set, y), HasAll(set, z)};
}

/// The world axes a dynamic body may not move along, then those it may not turn about.
std::pair<Axes, Axes> FrozenAxes(RigidBodyConstraints constraints, bool freezeRotation) {
    using C = RigidBodyConstraints;
    // The freezeRotation switch overrides the rotation flags but leaves the position flags alone:
    // FreezePositionY with freezeRotation set gives {false, true, false} for movement and all
    // three axes for rotation.
    const C rotation = freezeRotation ? C::FreezeRotation : constraints;
    return {AxesOf(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ),
            AxesOf(rotation, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ)};
}

// Why the world refuses a rigid body's value, naming the field; empty when it takes it.
std::string MassRefusal(float mass) {
    // Only whether the check's text is empty matters here; the message is worded anew so that it
    // names the component's field.
    if (CheckMass(mass).empty()) return {};
    return fmt::format("RigidBody.mass must be a positive number, got {}", mass);
}

std::string DragRefusal(const char* field, float drag) {
    if (CheckDamping(field, drag).empty()) return {};
    return fmt::format("RigidBody.{} must be a number of at least 0, got {}", field, drag);
}

std::string CenterRefusal(const std::optional<Vector3>& center) {
    // An absent centre is accepted and is passed on to the world as absent.
    if (!center || IsFinite(*center)) return {};
    return "RigidBody: the centre of mass must be finite";
}

std::string TypeName(const Component& component) {
    const TypeInfo* type = component.Type();
    return type ? type->Name() : "Component";
}

}  // namespace

// A component that is not linked to a body holds null, so a write to its fields queues nothing.
void MarkChanged(SceneBody* body) {
    if (body) body->QueueSync();
}

void SceneBody::QueueSync() {
    system_.Changed(*this);
}

// The world's body is created while simulated_ is being initialised, and Definition, Read and Warn
// already use rigid_, frame_ and object_. Those three must therefore stay declared before
// simulated_ in the class. system_, world_ and id_ are declared later and are not set yet, which
// is why the initialisers go through the `system` parameter.
SceneBody::SceneBody(PhysicsSystem& system, RigidBody* rigid, Transform& frame)
    : rigid_(rigid),
      frame_(frame),
      object_(frame.gameObject()),
      simulated_(*system.Simulation().State().bodies.Find(system.Simulation().CreateBody(Definition()).body)),
      applied_(Read()),
      system_(system),
      world_(system.Simulation()),
      id_(simulated_.Id()) {
    // Type and enabled state come from the body the world made, not from the components.
    const BodyDef& def = simulated_.Settings();
    type_ = def.type;
    enabled_ = def.enabled;
    pose_ = {frame_.Position(), frame_.Rotation()};
    stamp_.Record(frame_);
    system_.Follow(frame_, *this);
}

SceneBody::SceneBody(PhysicsSystem& system, RigidBody& rigid)
    : SceneBody(system, &rigid, *rigid.transform()) {
    rigid.body_ = this;
    // The baseline is the field's own value even when Definition left it out as not finite, so
    // ApplyVelocities sees no difference and does not send it later.
    velocity_ = *rigid.velocity;
    angularVelocity_ = *rigid.angularVelocity;
}

SceneBody::SceneBody(PhysicsSystem& system, Collider& collider)
    : SceneBody(system, nullptr, *collider.transform()) {
    AddCollider(collider);
}

// Components are unlinked first so that none keeps a pointer to this object. The shapes are not
// removed one by one, since DestroyBody ends the whole body, and it comes last because the wheel
// rig was built on the same id.
SceneBody::~SceneBody() {
    if (wheels_) {
        for (WheelCollider* wheel : wheels_->Wheels()) wheel->body_ = nullptr;
        wheels_.reset();
    }
    for (ShapeLink& link : shapes_) Unlink(link);
    system_.Unfollow(frame_, *this);
    if (rigid_) rigid_->body_ = nullptr;
    world_.DestroyBody(id_);
}

// The body as its components describe it. A value the world would refuse is reported, naming the field,
// and the body keeps the world's default for it; applied_ keeps the refused value, so that it is
// reported once. An unusable pose leaves the body at the origin.
BodyDef SceneBody::Definition() const {
    BodyDef def;
    const Fields fields = Read();
    def.layer = fields.layer;
    const Pose pose{frame_.Position(), frame_.Rotation()};
    if (CheckPose(pose).empty()) {
        def.position = pose.position;
        def.rotation = pose.rotation;
    }
    // A static body takes only layer and pose from the scene; the rest stays at BodyDef's
    // defaults.
    if (!rigid_) return def;
    const RigidBody& rb = *rigid_;
    def.type = fields.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    def.userData = KeyOf(rb);
    def.enabled = rb.IsActiveAndEnabled();
    // Velocities that are not finite are left out without a warning, unlike the settings below.
    if (IsFinite(rb.velocity)) def.linearVelocity = rb.velocity;
    if (IsFinite(rb.angularVelocity)) def.angularVelocity = rb.angularVelocity;
    def.useGravity = fields.useGravity;
    std::tie(def.freezePosition, def.freezeRotation) = FrozenAxes(fields.constraints, fields.freezeRotation);
    if (Accepts(MassRefusal(fields.mass))) def.mass = fields.mass;
    if (Accepts(DragRefusal("drag", fields.drag))) def.linearDamping = fields.drag;
    if (Accepts(DragRefusal("angularDrag", fields.angularDrag))) def.angularDamping = fields.angularDrag;
    if (Accepts(CenterRefusal(fields.centerOfMass))) def.centerOfMass = fields.centerOfMass;
    return def;
}

bool SceneBody::Accepts(const std::string& refusal) const {
    if (!refusal.empty()) Warn(refusal);
    return refusal.empty();
}

// The rig stays allocated after its last wheel leaves, so a non-null pointer alone does not mean
// there are wheels.
bool SceneBody::HasWheels() const {
    return wheels_ && !wheels_->Wheels().empty();
}

void SceneBody::Warn(std::string_view text) const {
    Log::Warningf("{}: {}", object_->Path(), text);
}

void SceneBody::AddCollider(Collider& collider) {
    ShapeLink link;
    link.collider = &collider;
    link.transform = collider.transform();
    // A collider on the body's own object shares the frame's stamp and is covered by following the
    // frame; only one on another object is followed separately. Unlink relies on the same flag to
    // undo exactly what was done here.
    link.onFrame = link.transform == &frame_;
    link.built = collider.Shape();
    link.placement = PlacementIn(frame_, *link.transform, link.built.center);
    if (!link.onFrame) {
        link.stamp.Record(*link.transform);
        system_.Follow(*link.transform, *this);
    }
    collider.body_ = this;
    Build(link);
    shapes_.push_back(std::move(link));
}

void SceneBody::RemoveCollider(Collider& collider) {
    auto it = std::find_if(shapes_.begin(), shapes_.end(),
                           [&](const ShapeLink& l) { return l.collider == &collider; });
    // A collider this body does not hold is ignored.
    if (it == shapes_.end()) return;
    Unbuild(*it);
    Unlink(*it);
    shapes_.erase(it);
}

void SceneBody::Unlink(ShapeLink& link) {
    if (!link.onFrame) system_.Unfollow(*link.transform, *this);
    link.collider->body_ = nullptr;
}

std::vector<Collider*> SceneBody::Colliders() const {
    std::vector<Collider*> colliders;
    for (const ShapeLink& link : shapes_) colliders.push_back(link.collider);
    return colliders;
}

// A refused shape keeps its link with index -1, so the collider still belongs to the body, and
// SyncShape tries again once its shape or placement changes.
void SceneBody::Build(ShapeLink& link) {
    const ShapeResult result =
        AddColliderShape(world_, id_, link.built, link.placement, KeyOf(*link.collider));
    link.shape = result.shape;
    const std::string& path = link.collider->gameObject()->Path();
    if (!result.error.empty()) Log::Warningf("{}: {}: {}", path, TypeName(*link.collider), result.error);
    if (result.droppedTriangles > 0 && link.built.mesh)
        system_.ReportDroppedTriangles(*link.built.mesh, result.droppedTriangles);
}

// Does nothing for a shape that was refused or already removed, since both have index -1.
void SceneBody::Unbuild(ShapeLink& link) {
    if (link.shape >= 0) world_.RemoveShape(id_, link.shape);
    link.shape = -1;
}

void SceneBody::AddWheel(WheelCollider& wheel) {
    if (!wheels_) wheels_ = std::make_unique<WheelRig>(world_.State(), id_);
    wheel.body_ = this;
    wheels_->Add(wheel);
    // A body on wheels does not sleep: the wheels' inputs must reach it whenever they change.
    world_.SetAllowSleep(id_, false);
}

void SceneBody::RemoveWheel(WheelCollider& wheel) {
    if (!wheels_) return;
    wheels_->Remove(wheel);
    wheel.body_ = nullptr;
    // Sleeping is allowed again only when the last wheel has gone.
    world_.SetAllowSleep(id_, !HasWheels());
}

void SceneBody::SetEnabled(bool enabled) {
    enabled_ = enabled;
    world_.SetEnabled(id_, enabled);
}

// Without a rigid body every field but the layer keeps its default, so two readings of a static
// body can differ in the layer alone.
SceneBody::Fields SceneBody::Read() const {
    Fields f;
    f.layer = object_->Layer();
    if (!rigid_) return f;
    const RigidBody& rb = *rigid_;
    f.mass = rb.mass;
    f.drag = rb.drag;
    f.angularDrag = rb.angularDrag;
    f.useGravity = rb.useGravity;
    f.isKinematic = rb.isKinematic;
    f.freezeRotation = rb.freezeRotation;
    f.constraints = rb.constraints;
    f.centerOfMass = rb.centerOfMass_;
    return f;
}

// Compares in place, without building a Fields. Floats are compared by bits because a NaN differs
// from itself under !=, which would make a body with a NaN mass look changed at each call. The
// has_value test must precede the last line, which dereferences both centres.
bool SceneBody::FieldsChanged() const {
    if (object_->Layer() != applied_.layer) return true;
    if (!rigid_) return false;
    const RigidBody& rb = *rigid_;
    const Fields& a = applied_;
    return !SameBits(*rb.mass, a.mass) || !SameBits(*rb.drag, a.drag) ||
           !SameBits(*rb.angularDrag, a.angularDrag) || rb.useGravity != a.useGravity ||
           rb.isKinematic != a.isKinematic || rb.freezeRotation != a.freezeRotation ||
           rb.constraints != a.constraints || rb.centerOfMass_.has_value() != a.centerOfMass.has_value() ||
           (a.centerOfMass && !SameBits(*rb.centerOfMass_, *a.centerOfMass));
}

void SceneBody::Apply(const Fields& want) {
    if (want == applied_) return;
    const Fields had = applied_;
    // Recorded before anything is checked, so a refused value counts as applied. If mass goes from
    // 2 to -1, the world keeps 2, one warning is logged and applied_ holds -1; the next
    // FieldsChanged then finds no difference.
    applied_ = want;
    if (want.isKinematic != had.isKinematic) {
        const BodyType type = want.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
        // type_ follows only when the world agrees, because SyncPose and SyncOut act on the type
        // the body really has.
        if (world_.SetType(id_, type)) {
            type_ = type;
        } else {
            Warn("RigidBody.isKinematic: a body that holds a MeshCollider stays kinematic");
        }
    }
    if (want.mass != had.mass && Accepts(MassRefusal(want.mass))) world_.SetMass(id_, want.mass);
    if (want.drag != had.drag && Accepts(DragRefusal("drag", want.drag)))
        world_.SetLinearDamping(id_, want.drag);
    if (want.angularDrag != had.angularDrag && Accepts(DragRefusal("angularDrag", want.angularDrag)))
        world_.SetAngularDamping(id_, want.angularDrag);
    if (want.useGravity != had.useGravity) world_.SetUseGravity(id_, want.useGravity);
    // Both fields feed the rotation axes, so a change to either recomputes the whole set.
    if (want.constraints != had.constraints || want.freezeRotation != had.freezeRotation) {
        const auto [position, rotation] = FrozenAxes(want.constraints, want.freezeRotation);
        world_.SetFreezePosition(id_, position);
        world_.SetFreezeRotation(id_, rotation);
    }
    if (want.centerOfMass != had.centerOfMass && Accepts(CenterRefusal(want.centerOfMass)))
        world_.SetCenterOfMass(id_, want.centerOfMass);
    if (want.layer != had.layer) world_.SetLayer(id_, want.layer);
}

// Sends a velocity only if the field was written since the last exchange; otherwise the
// simulation's own value stands. Needs a rigid body.
void SceneBody::ApplyVelocities() {
    if (!SameBits(*rigid_->velocity, velocity_)) {
        world_.SetLinearVelocity(id_, rigid_->velocity);
        velocity_ = rigid_->velocity;
    }
    if (!SameBits(*rigid_->angularVelocity, angularVelocity_)) {
        world_.SetAngularVelocity(id_, rigid_->angularVelocity);
        angularVelocity_ = rigid_->angularVelocity;
    }
}

// The cached copies are updated with the fields, or ApplyVelocities would take the simulation's
// result for a write by code and send it back.
void SceneBody::ReadVelocities() {
    velocity_ = world_.LinearVelocity(id_);
    angularVelocity_ = world_.AngularVelocity(id_);
    rigid_->velocity.Store(velocity_);
    rigid_->angularVelocity.Store(angularVelocity_);
}

void SceneBody::ApplyFields() {
    if (FieldsChanged()) Apply(Read());
    if (rigid_) ApplyVelocities();
}

void SceneBody::Place(const Pose& pose) {
    pose_ = pose;
    world_.SetPose(id_, pose);
}

TransformStamp::Change SceneBody::SyncPose() {
    const Change change = stamp_.Compare(frame_);
    if (change != Change::None) {
        // Recorded even if the pose turns out equal, as when a new parent leaves the world pose as
        // it was; the body is then not placed again.
        stamp_.Record(frame_);
        const Pose pose{frame_.Position(), frame_.Rotation()};
        if (pose.position != pose_.position || pose.rotation != pose_.rotation) {
            // A static collider moved by code travels as a kinematic body, pushing what is in its way.
            if (type_ == BodyType::Static) {
                world_.SetType(id_, BodyType::Kinematic);
                type_ = BodyType::Kinematic;
            }
            Place(pose);
        }
    }
    // Handled after the transform, so a requested move wins over a transform write made before the
    // same step. A missing half comes from pose_: with only movePosition_ set, the rotation stays
    // as it is. The transform is not written here; placed_ makes SyncOut do that.
    if (rigid_ && (rigid_->movePosition_ || rigid_->moveRotation_)) {
        Place(
            {rigid_->movePosition_.value_or(pose_.position), rigid_->moveRotation_.value_or(pose_.rotation)});
        rigid_->movePosition_.reset();
        rigid_->moveRotation_.reset();
        placed_ = true;
    }
    return change;
}

void SceneBody::SyncShape(ShapeLink& link, Change frameChange, std::vector<Collider*>& regroup) {
    // SyncPose has already recorded the frame's stamp anew, so comparing it again would show no
    // change; its earlier result is passed in instead.
    const Change change = link.onFrame ? frameChange : link.stamp.Compare(*link.transform);
    const bool same = link.collider->Gives(link.built);
    if (change == Change::None && same) return;
    // A static body's collider may have come under a rigid body; a child collider under another one.
    if (change == Change::Chain && !(link.onFrame && rigid_)) regroup.push_back(link.collider);
    if (change != Change::None && !link.onFrame) link.stamp.Record(*link.transform);
    const ColliderShape shape = same ? link.built : link.collider->Shape();
    const Placement placement = PlacementIn(frame_, *link.transform, shape.center);
    // Placement is relative to the frame. If a parent moves 5 units along x and carries its child
    // collider with it, the child's relative placement stays equal and the shape is not rebuilt.
    if (same && placement == link.placement) return;
    Unbuild(link);
    link.built = shape;
    link.placement = placement;
    Build(link);
}

// The pose goes before the shapes because each of them needs frameChange. Colliders to be moved
// elsewhere are only collected: adding or removing one here would change shapes_ while the loop
// walks it.
void SceneBody::SyncIn(std::vector<Collider*>& regroup) {
    ApplyFields();
    const Change frameChange = SyncPose();
    for (ShapeLink& link : shapes_) SyncShape(link, frameChange, regroup);
}

void SceneBody::DriveWheels(float dt) {
    if (wheels_) wheels_->Drive(dt);
}

void SceneBody::SyncOut(float dt) {
    if (!rigid_ || !enabled_) return;
    const bool dynamic = type_ == BodyType::Dynamic;
    const bool awake = dynamic && !simulated_.IsSleeping();
    // awake_ still holds the state after the previous step. A body that falls asleep in this step
    // has awake false and awake_ true, so its final pose and velocities are written once more; at
    // the next step both are false and it is skipped unless it was placed.
    if (awake || awake_ || placed_) {
        pose_ = world_.PoseOf(id_);
        frame_.SetPositionAndRotation(pose_.position, pose_.rotation);
        // Without this the next SyncPose would take the write just made for a move by code.
        stamp_.Record(frame_);
    }
    if (awake || awake_ || !dynamic) ReadVelocities();
    awake_ = awake;
    placed_ = false;
    if (wheels_) wheels_->SyncOut(dt);
}

// Meant to be asked after SyncOut, when awake_ describes the step just done.
bool SceneBody::NeedsSyncOut() const {
    return rigid_ && enabled_ && (awake_ || type_ != BodyType::Dynamic || HasWheels());
}

// Pending field writes must go in first. If code sets velocity to 4 and then adds a force, the
// force has to act on 4; without ApplyFields, ReadVelocities would overwrite the 4 with a result
// based on the old velocity. Reading back at once lets the caller see the effect before the next
// step. The torque and positioned variants keep the same order, and all three need a rigid body.
void SceneBody::AddForce(Vector3 force, ForceMode mode) {
    ApplyFields();
    world_.AddForce(id_, force, mode);
    ReadVelocities();
}

void SceneBody::AddTorque(Vector3 torque, ForceMode mode) {
    ApplyFields();
    world_.AddTorque(id_, torque, mode);
    ReadVelocities();
}

void SceneBody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    ApplyFields();
    world_.AddForceAtPosition(id_, force, position, mode);
    ReadVelocities();
}

// Answers from the world, so a centre that was refused or left unset in the component does not
// show up here as such.
Vector3 SceneBody::CenterOfMass() const {
    return world_.CenterOfMass(id_);
}

}  // namespace engine::physics::detail
