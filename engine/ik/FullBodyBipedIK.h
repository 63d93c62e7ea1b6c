// Reaches a character's hands and feet for targets and shifts its body toward one (holding props,
// riding the jet ski, pushing the cart). Each limb is solved as a chain of two bones on the humanoid
// bones of the character's animation controller, its elbow or knee bent toward the limb's bend goal.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ik/IKComponent.h"
#include "engine/ik/IKEffector.h"
#include "engine/ik/SkeletonPose.h"

namespace engine {

class AnimationController;
class Registry;

class FullBodyBipedIK : public IKComponent {
  public:
    static void Register(Registry& registry);

    /// The skeleton; unset: the animation controller on this object or above it.
    Ref<AnimationController> character;
    IKEffector body;  ///< moves and turns the hips
    IKEffector leftHand;
    IKEffector rightHand;
    IKEffector leftFoot;
    IKEffector rightFoot;
    IKBendConstraint leftArm;
    IKBendConstraint rightArm;
    IKBendConstraint leftLeg;
    IKBendConstraint rightLeg;

    void Solve() override;
    void OnDisable() override;

  private:
    enum Limb { LeftArm, RightArm, LeftLeg, RightLeg };

    void SolveBody();
    void SolveLimb(Limb limb, const IKEffector& effector, const IKBendConstraint& bend);

    SkeletonPose pose_;  // the hips, then three bones per limb
};

}  // namespace engine
