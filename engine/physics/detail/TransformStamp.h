// A record of a transform's local values and those of all its parents, to tell cheaply, without any
// arithmetic, whether its world pose, scale or place in the hierarchy may have changed since.
#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace engine::physics::detail {

class TransformStamp {
  public:
    enum class Change {
        None,
        Values,  ///< a local position, rotation or scale of the transform or of a parent
        Chain,   ///< the chain of parents itself (a re-parenting)
    };
    Change Compare(const Transform& transform) const;
    void Record(const Transform& transform);

  private:
    struct Link {
        const Transform* transform = nullptr;  // compared only, never followed
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    static Link Of(const Transform& transform);
    static bool Same(const Link& link, const Transform& transform);
    Link own_;                   // the transform itself
    std::vector<Link> parents_;  // its parents up to the root
};

}  // namespace engine::physics::detail
