/*
 * Starts and stops a named action on a humanoid and, when a mark is set, moves the character onto
 * it over several frames. SetAction resolves the performer, hands over the action, switches the IK
 * on and joins the frame list; TickUpdate then does the placing until Placed ends it. PositionSet
 * and timer carry the progress between ticks, while ticking_ records whether the component is in
 * the frame list.
 */
#include "game/core/ActionTrigger.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/core/AnimationEventTriggers.h"
#include "game/core/GameManager.h"
#include "game/core/HumanoidBehavior.h"
#include "game/core/ServiceRegistration.h"
#include "game/player/StateIK.h"

namespace Lume {

void ActionTrigger::Register(engine::Registry& r) {
    r.Component<ActionTrigger>("Lume.ActionTrigger")
        .Field("IsPlayer", &ActionTrigger::IsPlayer)
        .Field("ActionToPerform", &ActionTrigger::ActionToPerform)
        .Field("Behavior", &ActionTrigger::Behavior)
        .Field("AnimationEvents", &ActionTrigger::AnimationEvents)
        .Field("TeleportPosition", &ActionTrigger::TeleportPosition)
        .Field("Lerp", &ActionTrigger::Lerp)
        .Field("LerpSpeed", &ActionTrigger::LerpSpeed)
        .Field("Ik", &ActionTrigger::Ik)
        .Field("OnActionStart", &ActionTrigger::OnActionStart)
        .Field("OnActionStop", &ActionTrigger::OnActionStop)
        .Field("PositionSetTimer", &ActionTrigger::PositionSetTimer)
        .Field("PositionLerpTimer", &ActionTrigger::PositionLerpTimer)
        .Field("PositionSet", &ActionTrigger::PositionSet, engine::kRuntime)
        .Field("timer", &ActionTrigger::timer, engine::kRuntime)
        .Op("SetAction", &ActionTrigger::SetAction)
        .Op("StopAction", &ActionTrigger::StopAction);
}

void ActionTrigger::SetAction() {
    // Both are reset before the tick can run: TickUpdate does nothing while PositionSet is true,
    // and an old timer would cut the placement short.
    PositionSet = false;
    timer = 0;
    // The player's performer is looked up on first use and kept in Behavior; a reference that is
    // already set wins.
    if (IsPlayer && !Behavior)
        if (GameManager* gm = GameManager::Instance(); gm && gm->Player)
            Behavior = gm->Player->gameObject()->GetComponent<HumanoidBehavior>();
    HumanoidBehavior* behavior = Behavior.Get();
    if (!behavior) {
        engine::Log::Errorf("ActionTrigger on {}: no HumanoidBehavior to perform \"{}\"",
                            gameObject()->Path(), ActionToPerform);
        return;
    }
    behavior->SetAction(ActionToPerform, this);
    // Without responses of its own, this step leaves the performer's current ones in place.
    if (AnimationEvents) behavior->AnimationTriggers = AnimationEvents;
    SetIk(true);
    // Without a mark the action plays where the character stands and no tick is needed.
    if (TeleportPosition) AddUpdate();
    // Runs last, so the listeners find the action, the IK and the placement already set up.
    OnActionStart.Invoke();
}

void ActionTrigger::StopAction() {
    if (HumanoidBehavior* behavior = Behavior.Get()) behavior->StopAction();
    SetIk(false);
    OnActionStop.Invoke();
}

void ActionTrigger::SetIk(bool on) {
    if (StateIK* ik = Ik.Get()) ik->SetIk(on);
}

// Once per component: a second SetAction while placing restarts the placement, not a second tick.
void ActionTrigger::AddUpdate() {
    if (ticking_) return;
    ticking_ = true;
    AddTick(this);
}

void ActionTrigger::RemoveUpdate() {
    if (!ticking_) return;
    ticking_ = false;
    RemoveTick(this);
}

// A trigger that is disabled or destroyed while placing leaves the frame list.
void ActionTrigger::OnDisable() {
    // PositionSet stays false here, and enabling the component again does not resume the
    // placement; that takes another SetAction.
    RemoveUpdate();
}

void ActionTrigger::TickUpdate() {
    if (PositionSet) return;
    HumanoidBehavior* behavior = Behavior.Get();
    engine::Transform* mark = TeleportPosition.Get();
    // With the character or the mark gone, the placement ends here instead of ticking on without a
    // result.
    if (!behavior || !mark) {
        Placed();
        return;
    }
    engine::Transform* character = behavior->transform();
    const float dt = engine::Time::DeltaTime();
    // Holding mode: the pose is written again in each tick, which pins the character to the mark
    // until PositionSetTimer has passed. The first tick already places it, even with a timer of 0.
    if (!Lerp) {
        character->SetPositionAndRotation(mark->Position(), mark->Rotation());
        timer += dt;
        if (timer >= PositionSetTimer) Placed();
        return;
    }
    // The share of the remaining distance covered in this frame, capped at 1 so that a long frame
    // lands on the mark and not beyond it. At LerpSpeed 2, a frame of 0.02 s covers 4 percent.
    const float step = std::clamp(dt * LerpSpeed, 0.0f, 1.0f);
    const engine::Vector3 position = character->Position();
    character->SetPositionAndRotation(position + (mark->Position() - position) * step,
                                      engine::Slerp(character->Rotation(), mark->Rotation(), dt * LerpSpeed));
    timer += dt;
    // Easing ends by time, not on arrival. With the defaults at 50 frames per second, about 100
    // steps of 0.96 leave some 1.7 percent of the starting distance.
    if (timer >= PositionLerpTimer) Placed();
}

void ActionTrigger::Placed() {
    // Marks the placement as finished and leaves the frame list, so a finished trigger costs
    // nothing per frame.
    PositionSet = true;
    RemoveUpdate();
}

}  // namespace Lume
