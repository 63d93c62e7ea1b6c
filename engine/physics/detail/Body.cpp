/*
 * Turns one body's settings and shapes into the collision objects the physics library works with,
 * and keeps the two in agreement. Changes to shapes, type or centre of mass pass through Rebuild,
 * which takes the objects out of the world, remakes them at the same pose and puts them back;
 * lighter settings are applied to the live objects. def_ holds what was asked for, while offset_
 * relates the body's frame to the rigid body's, so poses are converted on the way in and out.
 * Static bodies enter through a batch into the broad phase, the others join the world's own list,
 * and Leave undoes either.
 */
#include "engine/physics/detail/Body.h"

#include <cmath>

#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/ObjectTags.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::physics::detail {
namespace {

/// The physics library scales velocities by (1 - d)^dt each step; this d gives 1 / (1 + perSecond × dt).
float LibraryDamping(float perSecond, float step) {
    // Solves (1 - d)^step = 1 / (1 + perSecond × step) for d. With perSecond 1 and step 0.02, d is
    // 1 - 1.02^-50, about 0.63, and one step divides the velocity by 1.02. The step must be above
    // zero, since it divides.
    return 1.0f - std::pow(1.0f + perSecond * step, -1.0f / step);
}

// The library multiplies forces and impulses by this, per world axis: freezing y gives (1, 0, 1).
btVector3 Factor(Axes frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

// Exact on purpose of the shortcut it guards: a product that rounding leaves a hair off identity
// goes into a compound, which places the shape just as well.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().isZero() && t.getBasis() == btMatrix3x3::getIdentity();
}

}  // namespace

Body::Body(BodyId id, const BodyDef& def, btDiscreteDynamicsWorld& world, BroadphaseBatch& batch,
           float dampingStep)
    : id_(id), def_(def), world_(world), batch_(batch), dampingStep_(dampingStep) {
    rigid_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &empty_));
    SetDampingStep(dampingStep);
    // Goes before Rebuild, which reads the pose back and restores it. offset_ is still identity
    // here.
    SetPose({def.position, def.rotation});
    Rebuild();
    // Comes after Rebuild, which has set the freeze factors these setters multiply by. Static and
    // kinematic bodies refuse both calls and start at rest.
    SetLinearVelocity(def.linearVelocity);
    SetAngularVelocity(def.angularVelocity);
}

Body::~Body() {
    // The world holds raw pointers to rigid_ and trigger_, so they must be out of it before the
    // members are destroyed.
    if (inWorld_) Leave();
}

ShapeRef Body::RefFor(const btCollisionObject& object, int child) const {
    const bool trigger = &object == trigger_.get();
    const btCompoundShape* compound = trigger ? triggerCompound_.get() : solidCompound_.get();
    // Compound children are added in the order of the index lists, so a child number indexes its
    // list: with solid shapes 0 and 3, child 1 is shape 3. Without a compound, or for a child such
    // as -1, the cached reference to the first shape answers.
    if (!compound || child < 0 || child >= compound->getNumChildShapes())
        return trigger ? triggerRef_ : solidRef_;
    return Ref((trigger ? triggerShapes_ : solidShapes_)[child]);
}

ShapeRef Body::Ref(int shape) const {
    return {id_, shape, def_.userData, shape >= 0 ? shapes_[shape].userData : 0};
}

// The cached references copy the user data, so this has to run after a change of user data as well
// as of the shape lists.
void Body::CacheRefs() {
    solidRef_ = Ref(solidShapes_.empty() ? -1 : solidShapes_.front());
    triggerRef_ = Ref(triggerShapes_.empty() ? -1 : triggerShapes_.front());
}

ShapeResult Body::AddShape(const ShapeDef& def) {
    BuiltShape built;
    ShapeResult result = BuildShape(def, built);
    if (result.error.empty() && built.isMesh && IsDynamic())
        result.error = "a dynamic body cannot hold a triangle mesh";
    // The conflict runs both ways: a mesh arriving where a solid shape exists, and a solid shape
    // joining a mesh. Triggers are exempt.
    if (result.error.empty() && !built.isTrigger && (built.isMesh || HasMesh()) && !solidShapes_.empty()) {
        result.error = "a triangle mesh must be the only solid shape of its body";
    }
    if (!result.error.empty()) {
        result.droppedTriangles = 0;
        return result;
    }
    // Indices are handed out at the end and freed ones are not reused: after shape 1 of 0, 1 and 2
    // is removed, the next shape is 3, so an old index cannot come to mean a new shape.
    result.shape = int(shapes_.size());
    shapes_.push_back(std::move(built));
    Rebuild();
    return result;
}

bool Body::RemoveShape(int index) {
    if (index < 0 || index >= int(shapes_.size()) || !shapes_[index].shape) return false;
    const BuiltShape removed = std::move(shapes_[index]);  // outlives the rebuild that stops using it
    shapes_[index] = {};
    Rebuild();
    return true;
}

bool Body::HasMesh() const {
    for (const BuiltShape& shape : shapes_) {
        if (shape.isMesh) return true;
    }
    return false;
}

bool Body::SetType(BodyType type) {
    if (type == BodyType::Dynamic && HasMesh()) return false;
    def_.type = type;
    rigid_->setLinearVelocity({0, 0, 0});
    rigid_->setAngularVelocity({0, 0, 0});
    // The type decides where the rigid body's frame sits and how the body enters the world, so
    // changing flags alone would not do.
    Rebuild();
    return true;
}

void Body::SetMass(float mass) {
    def_.mass = mass;
    // No rebuild is needed, because the automatic centre of mass is weighted by volume, not mass.
    // ApplyType also resets the sleep state, so a sleeping dynamic body wakes.
    ApplyType();
}

void Body::SetUseGravity(bool useGravity) {
    def_.useGravity = useGravity;
    ApplyGravity();
}

void Body::SetDamping(float linear, float angular) {
    def_.linearDamping = linear;
    def_.angularDamping = angular;
    SetDampingStep(dampingStep_);
}

void Body::SetDampingStep(float seconds) {
    dampingStep_ = seconds;
    rigid_->setDamping(LibraryDamping(def_.linearDamping, seconds),
                       LibraryDamping(def_.angularDamping, seconds));
}

// Without a set centre, averages the solid shapes' centres by volume: volume 1 at x = 0 and volume
// 3 at x = 4 give x = 3. Triggers and removed entries do not count, and a total volume of zero
// gives the body's origin.
Vector3 Body::CenterOfMass() const {
    if (def_.centerOfMass) return *def_.centerOfMass;
    Vector3 weighted;
    float volume = 0;
    for (const BuiltShape& shape : shapes_) {
        if (!shape.shape || shape.isTrigger) continue;
        weighted += shape.center * shape.volume;
        volume += shape.volume;
    }
    return volume > 0 ? weighted / volume : Vector3();
}

void Body::SetCenterOfMass(std::optional<Vector3> center) {
    def_.centerOfMass = center;
    Rebuild();
}

void Body::SetFreeze(Axes position, Axes rotation) {
    def_.freezePosition = position;
    def_.freezeRotation = rotation;
    ApplyFreeze();
}

void Body::SetEnabled(bool enabled) {
    // Keeps Enter and Leave paired; entering twice would add the same objects to the world again.
    if (enabled == def_.enabled) return;
    def_.enabled = enabled;
    enabled ? Enter() : Leave();
}

void Body::SetLayer(int layer) {
    def_.layer = layer;
    TagObjects();
    // The broad phase takes an object's group when it enters, so a new layer needs a trip out and
    // back. The tags are written first, ready for the new pairs.
    if (inWorld_) {
        Leave();
        Enter();
    }
}

void Body::SetUserData(uint64_t userData) {
    def_.userData = userData;
    CacheRefs();
}

void Body::SetAllowSleep(bool allow) {
    def_.allowSleep = allow;
    ApplySleep();
}

bool Body::IsSleeping() const {
    // ApplySleep gives static bodies ISLAND_SLEEPING too, so the state alone would report them
    // asleep.
    return IsDynamic() && rigid_->getActivationState() == ISLAND_SLEEPING;
}

void Body::WakeUp() {
    // Forced activation would also rouse a static body, hence the type test. A body that may not
    // sleep keeps its DISABLE_DEACTIVATION state through this call.
    if (IsDynamic()) rigid_->activate(true);
}

void Body::Refilter() {
    // A waiting body has no proxy yet, so it has no pairs to judge again. For the rest,
    // WakeTouching must run before the refresh, which drops the pairs and with them the contacts
    // it searches.
    if (!inWorld_ || Waiting()) return;
    // Fresh pairs are only tested, and their contacts only found again, when one side is awake.
    WakeTouching();
    WakeUp();
    world_.refreshBroadphaseProxy(rigid_.get());
    if (trigger_) world_.refreshBroadphaseProxy(trigger_.get());
    // A refreshed proxy gets a box without the contact margin. The world's update restores it for
    // listed objects at the next step, but passes over a static body.
    if (broadphaseOnly_) {
        world_.updateSingleAabb(rigid_.get());
        if (trigger_) world_.updateSingleAabb(trigger_.get());
    }
}

Pose Body::GetPose() const {
    const btTransform frame = Frame();
    return {FromBullet(frame.getOrigin()), FromBullet(frame.getRotation())};
}

void Body::SetPose(const Pose& pose) {
    const btTransform frame = ToBullet(pose);
    const btTransform rigid = frame * offset_;
    if (def_.type != BodyType::Kinematic) {
        if (inWorld_) WakeTouching();
        // Both transforms, so that the step reads a jump rather than a move.
        rigid_->setInterpolationWorldTransform(rigid);
    }
    // A kinematic body changes this transform alone, and the next step reads its velocity from the
    // gap to the interpolation transform: 0.1 m in a step of 0.02 s is 5 m/s.
    rigid_->setWorldTransform(rigid);
    if (trigger_) trigger_->setWorldTransform(frame);
    // Updates the boxes now, so queries made before the next step find the body at its new place.
    // A waiting body gets its box when it enters.
    if (inWorld_ && !Waiting()) {
        world_.updateSingleAabb(rigid_.get());
        if (trigger_) world_.updateSingleAabb(trigger_.get());
    }
    WakeUp();
}

Vector3 Body::LinearVelocity() const {
    return FromBullet(rigid_->getLinearVelocity());
}

bool Body::SetLinearVelocity(Vector3 velocity) {
    if (!IsDynamic()) return false;
    // The factor is 0 on frozen axes, which drops those components.
    rigid_->setLinearVelocity(ToBullet(velocity) * rigid_->getLinearFactor());
    WakeUp();
    return true;
}

Vector3 Body::AngularVelocity() const {
    return FromBullet(rigid_->getAngularVelocity());
}

bool Body::SetAngularVelocity(Vector3 velocity) {
    if (!IsDynamic()) return false;
    rigid_->setAngularVelocity(ToBullet(velocity) * rigid_->getAngularFactor());
    WakeUp();
    return true;
}

bool Body::AddForce(Vector3 force, ForceMode mode) {
    // A body outside the world is refused, since the library would store the force and apply it
    // after the body came back.
    if (!IsDynamic() || !inWorld_) return false;
    const btVector3 f = ToBullet(force);
    // Acceleration is turned into a force by the mass: 2 m/s² on 4 kg is 8 N. The library's apply
    // calls honour frozen axes themselves; setLinearVelocity does not, so VelocityChange
    // multiplies by the factor here.
    switch (mode) {
        case ForceMode::Force:
            rigid_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            rigid_->applyCentralForce(f * def_.mass);
            break;
        case ForceMode::Impulse:
            rigid_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rigid_->setLinearVelocity(rigid_->getLinearVelocity() + f * rigid_->getLinearFactor());
            break;
    }
    WakeUp();
    return true;
}

bool Body::AddTorque(Vector3 torque, ForceMode mode) {
    if (!IsDynamic() || !inWorld_) return false;
    const btVector3 t = ToBullet(torque);
    const btMatrix3x3& basis = rigid_->getWorldTransform().getBasis();
    switch (mode) {
        case ForceMode::Force:
            rigid_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Builds the world inertia, R × I × Rᵀ, from the principal moments, so the torque
            // yields the requested angular acceleration: 3 rad/s² about an axis with a moment of 2
            // kg·m² takes 6 N·m.
            rigid_->applyTorque(basis.scaled(rigid_->getLocalInertia()) * basis.transpose() * t);
            break;
        case ForceMode::Impulse:
            rigid_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rigid_->setAngularVelocity(rigid_->getAngularVelocity() + t * rigid_->getAngularFactor());
            break;
    }
    WakeUp();
    return true;
}

bool Body::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!IsDynamic() || !inWorld_) return false;
    // The library wants the point relative to the centre of mass, which is the rigid body's origin
    // while the body is dynamic.
    const btVector3 arm = ToBullet(position) - rigid_->getCenterOfMassPosition();
    const bool scaledByMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // For the mass-independent modes the mass goes in here, so a velocity change of 2 m/s on 4 kg
    // becomes an impulse of 8 N·s. The turning part follows from that same impulse and the arm.
    const btVector3 f = ToBullet(force) * (scaledByMass ? def_.mass : 1.0f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rigid_->applyForce(f, arm);
    } else {
        rigid_->applyImpulse(f, arm);
    }
    WakeUp();
    return true;
}

void Body::SyncTriggers() {
    if (trigger_ && inWorld_ && def_.type != BodyType::Static) trigger_->setWorldTransform(Frame());
}

// The order matters. The pose is read through the old offset_ and written back through the new
// one, so the body's frame stays put while the rigid body's may shift. The index lists feed the
// offset, the offset feeds the solid shape, and that shape feeds the inertia in ApplyType. Enter
// comes last, so the broad phase boxes are made from the finished shapes at the final pose.
void Body::Rebuild() {
    const Pose pose = GetPose();
    if (inWorld_) Leave();
    SortShapes();
    CacheRefs();
    offset_ = RigidOffset();
    BuildSolid();
    BuildTriggers();
    TagObjects();
    ApplyType();
    SetPose(pose);
    if (def_.enabled) Enter();
}

// Lists ascend by shape index and skip removed entries: solid, trigger, removed, solid gives solid
// {0, 3} and trigger {1}.
void Body::SortShapes() {
    solidShapes_.clear();
    triggerShapes_.clear();
    for (int i = 0; i < int(shapes_.size()); ++i) {
        if (shapes_[i].shape) (shapes_[i].isTrigger ? triggerShapes_ : solidShapes_).push_back(i);
    }
}

btTransform Body::RigidOffset() const {
    btTransform offset =
        solidShapes_.size() == 1 ? shapes_[solidShapes_[0]].pose : btTransform::getIdentity();
    // The library turns a dynamic body about its origin, so the origin must be the centre of mass;
    // a lone shape's rotation is kept.
    if (IsDynamic()) offset.setOrigin(ToBullet(CenterOfMass()));
    return offset;
}

void Body::BuildSolid() {
    const btTransform toOffset = offset_.inverse();
    // The rigid body may still point at the old compound until setCollisionShape below. Rebuild
    // has taken it out of the world by now, so nothing reads it in between.
    solidCompound_.reset();
    btCollisionShape* shape = &empty_;
    // A lone shape is used directly when it coincides with the rigid body's frame. A dynamic,
    // unrotated box at (0, 1, 0) with its centre of mass set to (0, 0, 0) does not, and becomes a
    // compound child at (0, 1, 0). Shapes stay owned by shapes_; the compound just points at them.
    if (solidShapes_.size() == 1 && IsIdentity(toOffset * shapes_[solidShapes_[0]].pose)) {
        shape = shapes_[solidShapes_[0]].shape.get();
    } else if (!solidShapes_.empty()) {
        solidCompound_ = std::make_unique<btCompoundShape>(true, int(solidShapes_.size()));
        for (const int i : solidShapes_)
            solidCompound_->addChildShape(toOffset * shapes_[i].pose, shapes_[i].shape.get());
        shape = solidCompound_.get();
    }
    rigid_->setCollisionShape(shape);
}

// The trigger object sits at the body's frame, not at offset_, so the shape poses are used as they
// are. Its object can be dropped here because Rebuild has already left the world.
void Body::BuildTriggers() {
    triggerCompound_.reset();
    if (triggerShapes_.empty()) {
        trigger_.reset();
        return;
    }
    if (!trigger_) trigger_ = std::make_unique<btCollisionObject>();
    btCollisionShape* shape = shapes_[triggerShapes_[0]].shape.get();
    if (triggerShapes_.size() > 1 || !IsIdentity(shapes_[triggerShapes_[0]].pose)) {
        triggerCompound_ = std::make_unique<btCompoundShape>(true, int(triggerShapes_.size()));
        for (const int i : triggerShapes_)
            triggerCompound_->addChildShape(shapes_[i].pose, shapes_[i].shape.get());
        shape = triggerCompound_.get();
    }
    trigger_->setCollisionShape(shape);
}

void Body::TagObjects() {
    Tag(*rigid_, int(id_.index), solidShapes_.empty() ? ObjectRole::Empty : ObjectRole::Solid, def_.layer);
    if (trigger_) Tag(*trigger_, int(id_.index), ObjectRole::Trigger, def_.layer);
}

// Bodies that are not dynamic get mass 0 in the library while def_.mass keeps the setting for a
// later return to dynamic. Gravity is applied after the mass, because the library stores it as a
// force.
void Body::ApplyType() {
    // setMassProps marks massless bodies static, so the flags are set after it.
    rigid_->setMassProps(IsDynamic() ? def_.mass : 0, IsDynamic() ? LocalInertia() : btVector3(0, 0, 0));
    int flags = rigid_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (def_.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (def_.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid_->setCollisionFlags(flags);
    rigid_->updateInertiaTensor();
    ApplyFreeze();
    ApplyGravity();
    ApplySleep();
    if (trigger_) {
        // A trigger is never simulated; flagged static or kinematic it stays out of the islands, and it is
        // kept awake so that its overlaps are tested every step, even with sleeping bodies.
        trigger_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                    (def_.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                                   : btCollisionObject::CF_KINEMATIC_OBJECT));
        trigger_->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void Body::ApplyFreeze() {
    rigid_->setLinearFactor(Factor(def_.freezePosition));
    rigid_->setAngularFactor(Factor(def_.freezeRotation));
    // The factors hold back forces and impulses but not existing motion, so without these lines a
    // body would drift on along an axis frozen while it moved.
    rigid_->setLinearVelocity(rigid_->getLinearVelocity() * rigid_->getLinearFactor());
    rigid_->setAngularVelocity(rigid_->getAngularVelocity() * rigid_->getAngularFactor());
}

void Body::ApplyGravity() {
    const int flags = rigid_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // The flag stops the world from giving the body its own gravity again when the body is added
    // or the world's gravity changes.
    rigid_->setFlags(def_.useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
    rigid_->setGravity(def_.useGravity ? world_.getGravity() : btVector3(0, 0, 0));
}

void Body::ApplySleep() {
    // A static body must look asleep, or every body resting on it would be tested each step.
    int state = def_.allowSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION;
    if (def_.type == BodyType::Static) state = ISLAND_SLEEPING;
    if (def_.type == BodyType::Kinematic) state = DISABLE_DEACTIVATION;
    // The plain setter cannot leave DISABLE_DEACTIVATION, so the state is forced. Clearing the
    // timer starts the countdown to sleep afresh.
    rigid_->forceActivationState(state);
    rigid_->setDeactivationTime(0);
}

btVector3 Body::LocalInertia() const {
    btVector3 inertia(0, 0, 0);
    if (solidShapes_.empty()) {
        // Turns like a solid ball of 1 m.
        const float i = 0.1f * def_.mass;
        return {i, i, i};
    }
    rigid_->getCollisionShape()->calculateLocalInertia(def_.mass, inertia);
    return inertia;
}

// Undoes rigid = frame × offset_: with an unrotated rigid body at (5, 3, 0) and an offset of (0,
// 1, 0), the body is at (5, 2, 0).
btTransform Body::Frame() const {
    return rigid_->getWorldTransform() * offset_.inverse();
}

// A static body is only in the broad phase, where moving bodies and queries meet it: the world's passes
// over its objects at every step (bounding boxes, islands, kinematic states) never visit it, so standing
// colliders cost a step nothing. It sleeps, belongs to no island, and enters with its batch.
void Body::Enter() {
    // Remembered because Leave must undo the entry that took place: SetType changes def_.type
    // before Rebuild calls Leave.
    broadphaseOnly_ = def_.type == BodyType::Static;
    inWorld_ = true;
    if (broadphaseOnly_) {
        batch_.Add(*this);
        return;
    }
    // Groups carry the layer for the physics library's own queries; pairs are decided by the pair filter.
    if (def_.type == BodyType::Kinematic) rigid_->setInterpolationWorldTransform(rigid_->getWorldTransform());
    // A kinematic body enters with both transforms equal, so a move made while it was out does not
    // turn into velocity.
    world_.addRigidBody(rigid_.get(), Group(), -1);
    if (trigger_) world_.addCollisionObject(trigger_.get(), Group(), -1);
    WakeUp();  // so that its new pairs are tested and their contacts found again
}

void Body::EnterBroadphase() {
    // The island pass does not visit this body, so a tag left from its time as a dynamic body has
    // to be cleared here.
    rigid_->setIslandTag(-1);
    rigid_->setCompanionId(-1);
    AddToBroadphase(*rigid_);
    if (trigger_) AddToBroadphase(*trigger_);
}

void Body::Leave() {
    inWorld_ = false;
    // A body still waiting in the batch has no proxies or contacts, so taking it off the batch is
    // enough.
    if (broadphaseOnly_ && batch_.Remove(*this)) return;
    WakeTouching();
    if (broadphaseOnly_) {
        if (trigger_) RemoveFromBroadphase(*trigger_);
        RemoveFromBroadphase(*rigid_);
    } else {
        if (trigger_) world_.removeCollisionObject(trigger_.get());
        world_.removeRigidBody(rigid_.get());
    }
}

// As the collision world adds and removes its objects, less its list of them. The box gets the contact
// margin the world's own update would have given it, since that update never visits this object.
void Body::AddToBroadphase(btCollisionObject& object) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    object.setBroadphaseHandle(world_.getBroadphase()->createProxy(
        min, max, object.getCollisionShape()->getShapeType(), &object, Group(), -1, world_.getDispatcher()));
    world_.updateSingleAabb(&object);
}

void Body::RemoveFromBroadphase(btCollisionObject& object) {
    btBroadphaseInterface& broadphase = *world_.getBroadphase();
    // Frees the contacts cached for the object's pairs before its proxy goes. The handle is then
    // cleared so that nothing uses the destroyed proxy.
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                              world_.getDispatcher());
    broadphase.destroyProxy(object.getBroadphaseHandle(), world_.getDispatcher());
    object.setBroadphaseHandle(nullptr);
}

// Searches the contact manifolds of the whole world, where this body can be on either side, so the
// cost grows with their number. It must run before the body's pairs are removed, as that destroys
// the manifolds. Static and kinematic neighbours are skipped because forced activation would
// change their sleep state.
void Body::WakeTouching() {
    btDispatcher& dispatcher = *world_.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (manifold.getBody0() == rigid_.get()) other = manifold.getBody1();
        if (manifold.getBody1() == rigid_.get()) other = manifold.getBody0();
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

}  // namespace engine::physics::detail
