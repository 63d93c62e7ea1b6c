// Snaps a scene object onto another, or frees it from its parent, from event lists (a prop put into a
// hand, a character placed on its mark).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

namespace Lume {

class Align : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    /// This object takes t's world position and rotation.
    void AlignTransform(engine::Transform* t);
    /// Moves this object to its scene's root, keeping its world pose.
    void UnParent();
};

}  // namespace Lume
