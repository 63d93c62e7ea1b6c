/*
 * Holds the references a character ability works with. They start unset, so Init has to run before
 * a derived Move uses them. The base Move does nothing; the registered op still reaches an
 * override, because a pointer to a virtual method dispatches on the object.
 */
#include "game/player/CharacterAbility.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/player/CharacterController.h"

void CharacterAbility::Init(engine::Transform* transform, engine::AnimationController* animator,
                            Lume::CharacterController* charactercontroller) {
    m_Transform = transform;
    m_Animator = animator;
    m_Controller = charactercontroller;
}

void CharacterAbility::Register(engine::Registry& r) {
    r.Asset<CharacterAbility>("CharacterAbility")
        .Field("m_Transform", &CharacterAbility::m_Transform, engine::kRuntime)
        .Field("m_Animator", &CharacterAbility::m_Animator, engine::kRuntime)
        .Field("m_Controller", &CharacterAbility::m_Controller, engine::kRuntime)
        .Op("Move", &CharacterAbility::Move);
}
