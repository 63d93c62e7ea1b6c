#include "game/player/RegisterPlayerTypes.h"

#include "game/player/Align.h"
#include "game/player/AnimatorRotateToTarget.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraTargetSetPlayer.h"
#include "game/player/CameraUpdateChanger.h"
#include "game/player/CharacterAbility.h"
#include "game/player/CharacterController.h"
#include "game/player/ControllerInputManager.h"
#include "game/player/Grounder.h"
#include "game/player/LerpValue.h"
#include "game/player/MinMax.h"
#include "game/player/SetAnimatorBool.h"
#include "game/player/Swiming.h"

namespace game {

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
    Lume::CameraManager::Register(registry);
    Lume::CameraUpdateChanger::Register(registry);
    Lume::CameraTargetSetPlayer::Register(registry);
}

}  // namespace game
