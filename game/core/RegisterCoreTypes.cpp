/*
 * Makes the game core's types known to the engine's registry by calling the static Register of
 * each one in turn. Each type describes itself there, giving its content name, fields and
 * operations, so this code holds nothing but the list of types. A new core type needs its header
 * included above and a call in the function below.
 */
#include "game/core/RegisterCoreTypes.h"

#include "game/core/ActionTrigger.h"
#include "game/core/Activity.h"
#include "game/core/ActivityData.h"
#include "game/core/ActivityManager.h"
#include "game/core/AnimationEventTriggers.h"
#include "game/core/ButtonEventsAssign.h"
#include "game/core/ButtonInvoker.h"
#include "game/core/ConditionalTriggerEvents.h"
#include "game/core/DelayTriggerEvent.h"
#include "game/core/DialogueManager.h"
#include "game/core/DialogueTrigger.h"
#include "game/core/Dialogues.h"
#include "game/core/EnvironmentSceneLoadManager.h"
#include "game/core/EventTriggers.h"
#include "game/core/EventTriggersDelay.h"
#include "game/core/FadeCall.h"
#include "game/core/Fading.h"
#include "game/core/FillImage.h"
#include "game/core/GameManager.h"
#include "game/core/HumanoidBehavior.h"
#include "game/core/InstanceManager.h"
#include "game/core/IntroEvents.h"
#include "game/core/MakeChildEvent.h"
#include "game/core/OnMouseDownEvents.h"
#include "game/core/TimelineController.h"
#include "game/core/TimelineEvents.h"
#include "game/core/TimelineHandler.h"
#include "game/core/TimelineManager.h"
#include "game/core/TimelinePlayerSet.h"
#include "game/core/Timer.h"
#include "game/core/TriggerEvents.h"
#include "game/core/UIManager.h"

namespace game {

// The registry is passed by reference to every call, so all types end up in the same one.
void RegisterCoreTypes(engine::Registry& registry) {
    Lume::GameManager::Register(registry);
    Lume::UIManager::Register(registry);
    Lume::TimelineController::Register(registry);
    Lume::TimelineManager::Register(registry);
    // Types outside the Lume namespace are mixed in with those inside it. The namespace shows in
    // content names too: IntroEvents registers as "IntroEvents", but InstanceManager as
    // "Lume.InstanceManager".
    TimelineEvents::Register(registry);
    IntroEvents::Register(registry);
    TimelineHandler::Register(registry);
    TimelinePlayerSet::Register(registry);
    ConditionalTriggerEvents::Register(registry);
    Lume::TriggerEvents::Register(registry);
    MakeChildEvent::Register(registry);
    Lume::ButtonEventsAssign::Register(registry);
    EventTriggers::Register(registry);
    EventTriggersDelay::Register(registry);
    DelayTriggerEvent::Register(registry);
    OnMouseDownEvents::Register(registry);
    ButtonInvoker::Register(registry);
    Lume::AnimationEventTriggers::Register(registry);
    Lume::HumanoidBehavior::Register(registry);
    Lume::ActionTrigger::Register(registry);
    Dialogues::Register(registry);
    Lume::DialogueManager::Register(registry);
    DialogueTrigger::Register(registry);
    Lume::Activity::Register(registry);
    Lume::ActivityData::Register(registry);
    // The mission content check looks this type and EnvironmentSceneLoadManager up by their
    // content names as plain strings, so a rename in their Register must be repeated there.
    Lume::ActivityManager::Register(registry);
    Lume::EnvironmentSceneLoadManager::Register(registry);
    Lume::Fading::Register(registry);
    FadeCall::Register(registry);
    FillImage::Register(registry);
    Lume::InstanceManager::Register(registry);
    Timer::Register(registry);
}

}  // namespace game
