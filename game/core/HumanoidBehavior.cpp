/*
 * Plays actions on a character's animator and remembers which one was requested last and by which
 * trigger. Start finds the animator and then applies the default action; SetAction and StopAction
 * cross-fade into an action state and back to "None", keeping the animator's "Action" flag in
 * step. ActionEvents passes named events on to the animation triggers, and LookAt turns the
 * character gradually.
 */
#include "game/core/HumanoidBehavior.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/core/ActionTrigger.h"
#include "game/core/AnimationEventTriggers.h"

namespace Lume {

namespace {
// Used for fading into an action and back out of it, in seconds.
constexpr float kActionFadeSeconds = 0.1f;
}

void HumanoidBehavior::Register(engine::Registry& r) {
    r.Component<HumanoidBehavior>("Lume.HumanoidBehavior")
        .Field("CharacterName", &HumanoidBehavior::CharacterName)
        .Field("DefaultAction", &HumanoidBehavior::DefaultAction)
        .Field("ActionPerforming", &HumanoidBehavior::ActionPerforming, engine::kRuntime)
        .Field("CurrentTrigger", &HumanoidBehavior::CurrentTrigger, engine::kRuntime)
        .Field("m_Animator", &HumanoidBehavior::m_Animator, engine::kRuntime)
        .Field("AnimationTriggers", &HumanoidBehavior::AnimationTriggers, engine::kRuntime)
        .Op("StopAction", &HumanoidBehavior::StopAction)
        .Op("SetDefaultState", &HumanoidBehavior::SetDefaultState)
        .Op("ActionEvents", &HumanoidBehavior::ActionEvents);
}

void HumanoidBehavior::Start() {
    // The animator has to be found before the default action is applied, since SetAction plays
    // through it.
    m_Animator = gameObject()->GetComponent<engine::AnimationController>();
    SetDefaultState();
}

// Returns null after logging which operation needed the animator, so callers test the result and
// skip only the animation part.
engine::AnimationController* HumanoidBehavior::Animator(const char* operation) const {
    if (!m_Animator)
        engine::Log::Errorf("HumanoidBehavior on {}: {} needs an AnimationController", gameObject()->Path(),
                            operation);
    return m_Animator.Get();
}

void HumanoidBehavior::SetAction(std::string action, ActionTrigger* trigger) {
    // The request is recorded before the animator is checked, so both fields name the latest
    // action even if it cannot be played.
    ActionPerforming = action;
    CurrentTrigger = trigger;
    if (engine::AnimationController* animator = Animator("SetAction")) {
        animator->CrossFadeInFixedTime(action, kActionFadeSeconds);
        animator->SetBool("Action", true);
    }
}

void HumanoidBehavior::StopAction() {
    if (engine::AnimationController* animator = Animator("StopAction")) {
        // Clears only the animator's side; ActionPerforming and CurrentTrigger keep their last
        // values.
        animator->SetBool("Action", false);
        animator->CrossFadeInFixedTime("None", kActionFadeSeconds);
    }
}

void HumanoidBehavior::SetDefaultState() {
    // The default action is started through its own trigger; without one the character stays as it
    // is.
    if (ActionTrigger* action = DefaultAction.Get()) action->SetAction();
}

void HumanoidBehavior::ActionEvents(std::string str) {
    // Without AnimationTriggers the event is dropped silently.
    if (AnimationEventTriggers* triggers = AnimationTriggers.Get()) triggers->EventTrigger(str);
}

void HumanoidBehavior::LookAt(engine::Transform* t, float timer) {
    if (!t) return;
    engine::Quaternion target = engine::Quaternion::LookRotation(t->Position() - transform()->Position());
    // Dropping x and z leaves only the turn about the y axis, so the character stays upright when
    // the target is higher or lower. The result is no longer of unit length, hence Normalized()
    // below.
    target.x = 0;
    target.z = 0;
    // One call makes one step, so turning fully takes repeated calls. Here timer is a rate: 5 in a
    // 0.02 s frame covers 0.1 of the remaining angle, which makes the turn slow down as it nears
    // the target.
    transform()->SetRotation(
        engine::Slerp(transform()->Rotation(), target.Normalized(), engine::Time::DeltaTime() * timer));
}

}  // namespace Lume
