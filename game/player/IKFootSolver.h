// A procedural step for a foot's IK target: the foot stays planted until the ground under the body has
// moved more than stepDistance from it, then lifts in an arc onto the new spot, never while the other
// foot is stepping.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class IKFootSolver : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> body;  ///< the ground is probed below it
    engine::Ref<IKFootSolver> otherFoot;
    float speed = 1;         ///< steps per second
    float stepDistance = 4;  ///< metres
    float stepHeight = 1;    ///< metres at the top of the arc
    engine::Vector3 oldPosition;
    engine::Vector3 currentPosition;
    engine::Vector3 newPosition;
    engine::Vector3 oldNormal;
    engine::Vector3 currentNormal;
    engine::Vector3 newNormal;
    float lerp = 1;  ///< step progress 0..1

    void Start() override;
    void Update() override;
    bool IsMoving() const { return lerp < 1; }
};
