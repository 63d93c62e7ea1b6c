/*
 * Gathers the registration of the player-related types into one call on a single registry. Each
 * type describes itself in its own static Register, and this function only runs them in a fixed
 * sequence. The types are of different kinds: MinMax and MinMaxSliderAttribute are records,
 * Grounder is an asset, and others such as RagDoll and IKFootSolver are components.
 */
#include "game/player/RegisterPlayerTypes.h"

#include "game/player/Align.h"
#include "game/player/AnimatorRotateToTarget.h"
#include "game/player/CameraFocus.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraTargetSetPlayer.h"
#include "game/player/CameraUpdateChanger.h"
#include "game/player/CharacterAbility.h"
#include "game/player/CharacterController.h"
#include "game/player/ControllerInputManager.h"
#include "game/player/CrossFadeAnimation.h"
#include "game/player/FollowHead.h"
#include "game/player/FollowPosition.h"
#include "game/player/FollowRotation.h"
#include "game/player/FollowUpdate.h"
#include "game/player/Footsteps.h"
#include "game/player/Grounder.h"
#include "game/player/IKFootSolver.h"
#include "game/player/IKHandSolver.h"
#include "game/player/LerpValue.h"
#include "game/player/LookAtIKHandler.h"
#include "game/player/m_AnimatorExitBool.h"
#include "game/player/m_AnimatorSetBool.h"
#include "game/player/MakeBoneChild.h"
#include "game/player/MinMax.h"
#include "game/player/NPC_LookAtHandler.h"
#include "game/player/RagDoll.h"
#include "game/player/SetAnimatorBool.h"
#include "game/player/StateIK.h"
#include "game/player/Swiming.h"
#include "game/player/TransformPositionLerp.h"

namespace game {

// A new type with a static Register needs both its include above and a call here to be registered
// along with the rest. The registry is passed by reference to each call, so all entries land in
// the same one.
void RegisterPlayerTypes(engine::Registry& registry) {
    MinMax::Register(registry);
    MinMaxSliderAttribute::Register(registry);
    Lume::Align::Register(registry);
    LerpValue::Register(registry);
    Lume::Grounder::Register(registry);
    CharacterAbility::Register(registry);
    Swiming::Register(registry);
    Lume::SetAnimatorBool::Register(registry);
    AnimatorRotateToTarget::Register(registry);
    Lume::CharacterController::Register(registry);
    Lume::ControllerInputManager::Register(registry);
    Lume::Footsteps::Register(registry);
    Lume::CameraManager::Register(registry);
    Lume::CameraUpdateChanger::Register(registry);
    Lume::CameraTargetSetPlayer::Register(registry);
    Lume::CameraFocus::Register(registry);
    // A free function rather than a type's own Register, since enums have no static member to
    // call; it runs before the FollowPosition and FollowRotation registrations.
    RegisterFollowEnums(registry);
    FollowPosition::Register(registry);
    FollowRotation::Register(registry);
    Lume::TransformPositionLerp::Register(registry);
    Lume::MakeBoneChild::Register(registry);
    RagDoll::Register(registry);
    CrossFadeAnimation::Register(registry);
    m_AnimatorSetBool::Register(registry);
    m_AnimatorExitBool::Register(registry);
    Lume::LookAtIKHandler::Register(registry);
    NPC_LookAtHandler::Register(registry);
    Lume::StateIK::Register(registry);
    IKFootSolver::Register(registry);
    IKHandSolver::Register(registry);
    FollowHead::Register(registry);
}

}  // namespace game
