#include "engine/physics/detail/TransformStamp.h"

#include "engine/core/Transform.h"
#include "engine/physics/detail/SameBits.h"

namespace engine::physics::detail {

TransformStamp::Link TransformStamp::Of(const Transform& t) {
    return {&t, t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

bool TransformStamp::Same(const Link& link, const Transform& t) {
    return SameBits(link.position, t.LocalPosition()) && SameBits(link.rotation, t.LocalRotation()) &&
           SameBits(link.scale, t.LocalScale());
}

// Walks up from the transform; each transform reached is alive (its child is), so a recorded pointer that
// may have gone stale is only ever compared with a live one.
TransformStamp::Change TransformStamp::Compare(const Transform& transform) const {
    if (own_.transform != &transform) return Change::Chain;
    Change change = Same(own_, transform) ? Change::None : Change::Values;
    size_t i = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent(), ++i) {
        if (i == parents_.size() || parents_[i].transform != t) return Change::Chain;
        if (!Same(parents_[i], *t)) change = Change::Values;
    }
    return i == parents_.size() ? change : Change::Chain;
}

void TransformStamp::Record(const Transform& transform) {
    own_ = Of(transform);
    parents_.clear();
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) parents_.push_back(Of(*t));
}

}  // namespace engine::physics::detail
