// Holds a hand's fingers in a pose (gripping a handle-bar, a cup): every bone below the hand takes the
// local rotation of the bone of the same name below the pose root, blended by the weight.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ik/BonePose.h"
#include "engine/ik/IKComponent.h"

namespace engine {

class Registry;
class Transform;

class HandPoser : public IKComponent {
  public:
    static void Register(Registry& registry);

    /// The hand in the pose to copy; none: the fingers keep their animated pose.
    Ref<Transform> poseRoot;

    void Solve() override;
    void OnDisable() override;

  private:
    struct Finger {
        BonePose pose;
        Ref<Transform> source;
    };

    void Bind();
    void BindBelow(Transform* bone, Transform* source);
    void Unbind();

    std::vector<Finger> fingers_;
    Ref<Transform> bound_;
};

}  // namespace engine
