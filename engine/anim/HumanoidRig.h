// The look of one character built on the humanoid rig template (content/resources/characters/Humanoid):
// how big its head is against its body, and its colours, given as the rig's stand-in materials each
// replaced by the character's own. Its height is the placed rig's scale. Applied once, when it wakes,
// before the animation takes the bones' rest pose.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Material;
class Registry;
class Transform;

/// Every part of the rig drawn with `part` is drawn with `material` instead.
struct RigMaterial {
    static void Register(Registry& registry);

    Ref<Material> part;
    Ref<Material> material;
};

class HumanoidRig : public Behaviour {
  public:
    static void Register(Registry& registry);

    Ref<Transform> head;
    /// Factor on the head's scale (children have larger heads for their size).
    float headSize = 1;
    std::vector<RigMaterial> materials;

    void Awake() override;
};

}  // namespace engine
