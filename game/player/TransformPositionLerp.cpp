/*
 * Moves a spot onto a character's bone over a few frames and then holds it there. StartLerp
 * resolves the animator, sets the parent and restarts the timer; Update does the moving while
 * LerpPosition is true. Without an animator both still run, but the spot stays where it is.
 * PlayerAnimator is shared with StateIK.
 */
#include "game/player/TransformPositionLerp.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "game/core/GameManager.h"

namespace Lume {

engine::AnimationController* PlayerAnimator(const char* caller) {
    GameManager* gm = GameManager::Instance();
    // A missing GameManager and an empty Player both end in the same warning and a null result.
    engine::AnimationController* player = gm ? gm->Player.Get() : nullptr;
    if (!player) engine::Log::Warningf("{}: no player in the GameManager", caller);
    return player;
}

void TransformPositionLerp::StartLerp(bool value) {
    // The player is looked up only while no animator is set, so an assigned or earlier found one
    // is kept.
    if (IsPlayer && !m_Animator) m_Animator = PlayerAnimator("TransformPositionLerp");
    LerpPosition = value;
    engine::AnimationController* animator = m_Animator.Get();
    if (MakeChild && animator) {
        if (value) {
            // The old parent has to be read before SetParent replaces it, since stopping puts the
            // spot back under it.
            currentParent = transform()->Parent();
            transform()->SetParent(animator->transform());
        } else if (currentParent) {
            transform()->SetParent(currentParent.Get());
        }
    }
    // This runs after the parenting above, so with both flags set and the bone found, the bone
    // ends up as the parent.
    if (MakeChildOfBone && animator)
        if (engine::Transform* bone = animator->GetBoneTransform(BoneToFollow)) transform()->SetParent(bone);
    // Each start ramps from zero again; the default speed of 5 never reaches a glide begun here.
    speed = 0;
    PositionLerpTimer = 0;
}

// The glide's rate ramps from 0 to 1000 per second over the first second, so the spot eases off its
// place and is then held on the bone.
void TransformPositionLerp::Update() {
    engine::AnimationController* animator = m_Animator.Get();
    if (!animator || !LerpPosition) return;
    const float dt = engine::Time::DeltaTime();
    PositionLerpTimer += dt;
    // At 60 frames a second the timer reads 0.0167, 0.033, 0.05 and 0.067, giving speeds of about
    // 17, 33, 50 and 67. Multiplied by dt, the steps cover 28, 56 and 83 percent of the remaining
    // way, and the fourth is clamped to all of it.
    if (PositionLerpTimer < 100) speed = 1000 * std::min(PositionLerpTimer, 1.0f);
    engine::Transform* own = transform();
    if (const engine::Transform* bone = animator->GetBoneTransform(BoneToFollow)) {
        const engine::Vector3 goal = bone->Position() + own->Rotation() * PositionOffset;
        own->SetPosition(engine::Lerp(own->Position(), goal, engine::Clamp01(dt * speed)));
    }
    // Rotation is not eased: it follows the character's root, not the bone, in full from the first
    // frame, even when the bone is missing.
    own->SetRotation(animator->transform()->Rotation() * engine::Quaternion::Euler(RotationOffset));
}

void TransformPositionLerp::Register(engine::Registry& r) {
    r.Component<TransformPositionLerp>("Lume.TransformPositionLerp")
        .Field("IsPlayer", &TransformPositionLerp::IsPlayer)
        .Field("MakeChild", &TransformPositionLerp::MakeChild)
        .Field("MakeChildOfBone", &TransformPositionLerp::MakeChildOfBone)
        .Field("m_Animator", &TransformPositionLerp::m_Animator)
        .Field("BoneToFollow", &TransformPositionLerp::BoneToFollow)
        .Field("PositionOffset", &TransformPositionLerp::PositionOffset)
        .Field("RotationOffset", &TransformPositionLerp::RotationOffset)
        .Field("LerpPosition", &TransformPositionLerp::LerpPosition)
        .Field("PositionLerpSpeed", &TransformPositionLerp::PositionLerpSpeed)
        .Field("PositionLerpTimer", &TransformPositionLerp::PositionLerpTimer)
        .Field("currentParent", &TransformPositionLerp::currentParent, engine::kRuntime)
        .Field("speed", &TransformPositionLerp::speed)
        .Op("StartLerp", &TransformPositionLerp::StartLerp);
}

}  // namespace Lume
