/*
 * Writes false to the parameter named by BoolString on leaving the state. Entry and updates are
 * not handled here, so something else has to set it true.
 */
#include "game/player/m_AnimatorExitBool.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Reflect.h"

void m_AnimatorExitBool::OnStateExit(engine::AnimationController& animator, const engine::AnimationStateInfo&) {
    animator.SetBool(BoolString, false);
}

void m_AnimatorExitBool::Register(engine::Registry& r) {
    r.Asset<m_AnimatorExitBool, engine::StateBehaviour>("m_AnimatorExitBool")
        .Field("BoolString", &m_AnimatorExitBool::BoolString);
}
