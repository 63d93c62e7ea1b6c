/*
 * Parents this object to a humanoid bone when MakeChild is called; nothing here runs by itself per
 * frame. If the animator or the bone can't be found, the object keeps its parent and pose.
 */
#include "game/player/MakeBoneChild.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/player/TransformPositionLerp.h"

namespace Lume {

void MakeBoneChild::MakeChild() {
    // An animator already assigned wins over the player's, and one found here is kept for later
    // calls.
    if (IsPlayer && !m_Animator) m_Animator = PlayerAnimator("MakeBoneChild");
    engine::AnimationController* animator = m_Animator.Get();
    engine::Transform* bone = animator ? animator->GetBoneTransform(BoneToFollow) : nullptr;
    if (!bone) return;
    transform()->SetParent(bone);
    // The pose is set after parenting because local values are relative to the new parent.
    if (const engine::Transform* ref = PositionRef.Get()) {
        transform()->SetLocalPosition(ref->Position());
        transform()->SetLocalRotation(ref->Rotation());
    }
}

void MakeBoneChild::Register(engine::Registry& r) {
    r.Component<MakeBoneChild>("Lume.MakeBoneChild")
        .Field("IsPlayer", &MakeBoneChild::IsPlayer)
        .Field("m_Animator", &MakeBoneChild::m_Animator)
        .Field("BoneToFollow", &MakeBoneChild::BoneToFollow)
        .Field("PositionRef", &MakeBoneChild::PositionRef)
        .Op("MakeChild", &MakeBoneChild::MakeChild);
}

}  // namespace Lume
