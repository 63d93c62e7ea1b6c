// The position, rotation and scale of a scene object, local to its parent, and its place in the
// hierarchy. World values are derived from the parent chain on request.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;
class TransformListener;

class Transform : public Component {
public:
    static void Register(Registry& registry);

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        Changed();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
    void SetPosition(Vector3 world) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
        Changed();
    }
    Quaternion Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// Sets world position and rotation together.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    /// The product of the scales up the chain (exact only without rotated non-uniform scale).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(Vector3 forward);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    /// Euler degrees about the local axes (or the world axes).
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    Transform* Parent() const { return parent_; }
    /// Re-parents; keeps the world pose when worldPositionStays, else keeps the local values.
    /// nullptr moves the object to its scene's root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;

    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// A descendant by a path of names relative to this transform ("Canvas/Next"), or nullptr.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    /// Counts the parent changes of every object; code that keeps children it found compares it to know
    /// when to look again.
    static uint64_t HierarchyVersion() { return hierarchyVersion_; }
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    /// Follows this transform: the listener hears of every write to it or to a parent and of every
    /// re-parenting above or at it. One listener per transform; nullptr stops. It must stop before the
    /// transform ends.
    void SetListener(TransformListener* listener);
    TransformListener* Listener() const { return listener_; }

private:
    /// Costs one test unless a listener follows this transform or one below it.
    void Changed() {
        if (followed_ > 0) NotifyListeners();
    }
    void NotifyListeners();
    /// Adds to the count of followed transforms of this one and its parents.
    void CountFollowed(int delta);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    int followed_ = 0;  ///< transforms with a listener in this subtree, this one included
    TransformListener* listener_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
