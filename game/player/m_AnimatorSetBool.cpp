/*
 * Writes one bool parameter at three moments of a state's life, with a separate value for each.
 * The values are independent: holding true throughout needs both BoolEnterValue and BoolUpdate
 * set.
 */
#include "game/player/m_AnimatorSetBool.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Reflect.h"

void m_AnimatorSetBool::OnStateEnter(engine::AnimationController& animator, const engine::AnimationStateInfo&) {
    animator.SetBool(BoolString, BoolEnterValue);
}

void m_AnimatorSetBool::OnStateUpdate(engine::AnimationController& animator, const engine::AnimationStateInfo&) {
    // Repeated on every update, so it overwrites what others wrote in between; an entry value that
    // differs from BoolUpdate lasts only until the first update.
    animator.SetBool(BoolString, BoolUpdate);
}

void m_AnimatorSetBool::OnStateExit(engine::AnimationController& animator, const engine::AnimationStateInfo&) {
    animator.SetBool(BoolString, BoolExitValue);
}

void m_AnimatorSetBool::Register(engine::Registry& r) {
    r.Asset<m_AnimatorSetBool, engine::StateBehaviour>("m_AnimatorSetBool")
        .Field("BoolString", &m_AnimatorSetBool::BoolString)
        .Field("BoolEnterValue", &m_AnimatorSetBool::BoolEnterValue)
        .Field("BoolUpdate", &m_AnimatorSetBool::BoolUpdate)
        .Field("BoolExitValue", &m_AnimatorSetBool::BoolExitValue);
}
