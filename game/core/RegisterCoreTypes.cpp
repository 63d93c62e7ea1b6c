#include "game/core/RegisterCoreTypes.h"

#include "game/core/Activity.h"
#include "game/core/ActivityData.h"
#include "game/core/ActivityManager.h"
#include "game/core/EnvironmentSceneLoadManager.h"
#include "game/core/FadeCall.h"
#include "game/core/Fading.h"
#include "game/core/FillImage.h"
#include "game/core/GameManager.h"
#include "game/core/InstanceManager.h"
#include "game/core/TimelineController.h"
#include "game/core/Timer.h"
#include "game/core/UIManager.h"

namespace game {

void RegisterCoreTypes(engine::Registry& registry) {
    Lume::GameManager::Register(registry);
    Lume::UIManager::Register(registry);
    Lume::TimelineController::Register(registry);
    Lume::Activity::Register(registry);
    Lume::ActivityData::Register(registry);
    Lume::ActivityManager::Register(registry);
    Lume::EnvironmentSceneLoadManager::Register(registry);
    Lume::Fading::Register(registry);
    FadeCall::Register(registry);
    FillImage::Register(registry);
    Lume::InstanceManager::Register(registry);
    Timer::Register(registry);
}

}  // namespace game
