// What one end of a character's body reaches for: a target transform, how far toward its position
// (0 = the animated pose, 1 = on it) and how far toward its rotation.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Registry;
class Transform;

struct IKEffector {
    static void Register(Registry& registry);

    Ref<Transform> target;  ///< none: the effector does nothing
    float positionWeight = 0;
    float rotationWeight = 0;
};

/// Which way a limb's middle joint (elbow, knee) points: toward a goal transform, by a weight.
struct IKBendConstraint {
    static void Register(Registry& registry);

    Ref<Transform> bendGoal;  ///< none: the joint bends as animated
    float weight = 0;
};

}  // namespace engine
