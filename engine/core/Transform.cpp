/*
 * Keeps the transform tree and converts between local and world space. Only local values are
 * stored: world reads climb the parent chain, and world writes are turned into local values
 * through the parent. Writes end in Changed(), which walks down to listeners only where followed_
 * says there are some. Re-parenting has to keep child lists, scene root lists, each object's scene
 * and the followed counts in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformListener.h"
#include "engine/core/World.h"

namespace engine {
namespace {

Vector3 Divide(Vector3 v, Vector3 s) {
    // An axis scaled to 0 has no inverse; it gives 0 here, so no infinity or NaN from the division
    // reaches the local values.
    auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

}  // namespace

void Transform::SetRotation(Quaternion world) {
    // Solves parent * local = world for local; normalizing keeps rounding errors from building up
    // over repeated writes.
    localRotation_ = (parent_ ? Inverse(parent_->Rotation()) * world : world).Normalized();
    Changed();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    // Each call notifies on its own, so a listener hears twice, the first time with the old
    // rotation.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    return parent_ ? engine::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * engine::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse order: position, then rotation, then scale.
    return Divide(Inverse(Rotation()) * (world - Position()), LossyScale());
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const { return Inverse(Rotation()) * world; }

Vector3 Transform::TransformVector(Vector3 local) const { return Rotation() * engine::Scale(LossyScale(), local); }

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    return Divide(Inverse(Rotation()) * world, LossyScale());
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) SetRotation(q * Rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object itself by the same angle. With the point at
    // (1,0,0) and the object at (3,0,0), 180 degrees about Y puts it at (-1,0,0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 forward = worldTarget - Position();
    // A target closer than 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // that to refuse itself as parent. A null ancestor gives false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // Without a slash the length is npos, which takes the whole rest as the last name.
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->Name() == name) {
                // The first child of that name wins; the search does not return to try a later
                // namesake if the rest of the path fails.
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        // An empty rest ends the loop, so "Canvas/" finds the same child as "Canvas", and an empty
        // path this transform itself.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Root objects keep their order in the scene's root list; children in their parent's list.
int Transform::SiblingIndex() const {
    const std::vector<GameObject*>* roots = parent_ ? nullptr : &gameObject()->GetScene()->RootObjects();
    if (roots) {
        auto it = std::find(roots->begin(), roots->end(), gameObject());
        return it == roots->end() ? 0 : static_cast<int>(it - roots->begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // The index counts places in the list without the item. Of three siblings two remain, so 1
        // << 30 is cut to 2, the end.
        const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (parent_) move(parent_->children_, this);
    else move(gameObject()->scene_->roots_, gameObject());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the parent chain would keep every walk up to the root from ending.
    if (parent && parent->IsChildOf(this)) {
        Log::Warningf("{}: cannot be parented to its own descendant", gameObject()->Path());
        return;
    }
    // World values come from the parent chain, so they must be read before the links change.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    GameObject* object = gameObject();
    // A copy, because the next call brings followed_ itself to 0. With two listeners in this
    // subtree, the old ancestors lose 2, and after parent_ is switched the new ones gain 2.
    const int followed = followed_;
    CountFollowed(-followed);
    ++hierarchyVersion_;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (object->scene_) {
        object->scene_->RemoveRoot(object);
    }
    parent_ = parent;
    CountFollowed(followed);
    // Without a new parent the object becomes the last root of the scene it is already in.
    Scene* scene = parent ? parent->gameObject()->scene_ : object->scene_;
    if (parent) parent->children_.push_back(this);
    else if (scene) scene->roots_.push_back(object);
    if (scene != object->scene_) {
        // Every object stores its own scene, so the whole subtree has to be moved over.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->scene_ = scene;
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }

    if (worldPositionStays) {
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
        localScale_ = parent ? Divide(scale, parent->LossyScale()) : scale;
        SetPosition(position);
        SetRotation(rotation);
    }
    // Needed when the local values are kept: nothing was written through a setter, yet the world
    // pose may differ.
    Changed();
    World::Current().GetLifecycle().HierarchyChanged(object);
}

void Transform::SetListener(TransformListener* listener) {
    // Only going from none to one or back changes the count; swapping one listener for another
    // leaves it alone.
    if (!listener_ != !listener) CountFollowed(listener ? 1 : -1);
    listener_ = listener;
}

// Parents before children, children in sibling order; subtrees that nothing follows are skipped.
void Transform::NotifyListeners() {
    if (listener_) listener_->TransformChanged(*this);
    // This walks the live child list, so a listener must not add or remove these children during
    // its callback.
    for (Transform* child : children_)
        if (child->followed_ > 0) child->NotifyListeners();
}

void Transform::CountFollowed(int delta) {
    if (delta == 0) return;
    // Includes this transform and runs to the root, so Changed() can decide from one count whether
    // anything below is followed.
    for (Transform* t = this; t; t = t->parent_) t->followed_ += delta;
}

}  // namespace engine

#include "engine/core/Reflect.h"

namespace engine {

void Transform::Register(Registry& r) {
    r.Abstract<Transform, Component>("Transform", TypeKind::Component)
        .Op("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Op("SetAsLastSibling", &Transform::SetAsLastSibling);
}

}  // namespace engine
