/*
 * Decides from distance, view cone, a physics ray and the hearing radii whether the character
 * notices the player, and starts the matching animation. The tests run from the widest to the
 * narrowest, and an early return skips the later ones. The result goes back to the caller, while
 * the looking-around flag lives on in the animator between calls. DrawGizmos draws the same radii
 * and cone from the same settings.
 */
#include "game/ai/LookForPlayerCondition.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/ai/AIController.h"
#include "game/ai/Gizmos.h"

namespace Lume {
namespace {

// Leaves a state that is already current alone, so a check that stays true does not start its
// animation over.
void CrossFadeUnlessPlaying(engine::AnimationController* animator, const std::string& state) {
    if (animator && !animator->CurrentState().IsName(state)) animator->CrossFade(state, 0.1f);
}

void SetBool(engine::AnimationController* animator, const std::string& name, bool value) {
    if (animator) animator->SetBool(name, value);
}

}  // namespace

void LookForPlayerCondition::Register(engine::Registry& r) {
    using C = LookForPlayerCondition;
    r.Asset<C, AICondition>("Lume.LookForPlayerCondition")
        .Field("DetectAnimationState", &C::DetectAnimationState)
        .Field("DetectFromBackAnimationState", &C::DetectFromBackAnimationState)
        .Field("LookingAroundAnimationBoolName", &C::LookingAroundAnimationBoolName)
        .Field("viewRadius", &C::viewRadius)
        .Field("hearCloseRadius", &C::hearCloseRadius)
        .Field("hearFarRadius", &C::hearFarRadius)
        .Field("viewAngle", &C::viewAngle)
        .Field("ViewGizmozColor", &C::ViewGizmozColor)
        .Field("HearCloseGizmozColor", &C::HearCloseGizmozColor)
        .Field("HearFarGizmozColor", &C::HearFarGizmozColor);
}

// Sight first, then hearing; a character without eyes only hears.
bool LookForPlayerCondition::Condition(AIController& c) {
    const engine::Transform* player = c.Player.Get();
    if (!player) return false;
    const engine::Vector3 root = c.transform()->Position();
    const float distance = engine::Distance(root, player->Position());
    // With the default viewRadius of 0 this returns at any distance, so the asset notices nothing
    // until a radius is set.
    if (distance >= viewRadius) return false;
    engine::AnimationController* animator = c.m_Animator.Get();

    const engine::Transform* eyes = c.Eyes.Get();
    if (!eyes) c.WarnOnce("has no Eyes: it cannot see the player, only hear");
    if (eyes) {
        const engine::Vector3 direction = (player->Position() - eyes->Position()).Normalized();
        // The cone opens around the body's forward direction, not the eyes': a viewAngle of 90
        // accepts up to 45 degrees to either side.
        if (engine::Angle(c.transform()->Forward(), direction) < viewAngle * 0.5f) {
            const auto hit = engine::Physics::Raycast(eyes->Position(), direction, distance);
            // Inside the cone a blocked ray settles the matter: hearing is not tried, and the
            // looking-around flag keeps its value.
            if (!hit || !hit->collider->gameObject()->CompareTag("PlayerDetectionBox")) return false;
            SetBool(animator, LookingAroundAnimationBoolName, false);
            CrossFadeUnlessPlaying(animator, DetectAnimationState);
            return true;
        }
    }
    // With radii of 2 and 5, a player at 3 m turns the flag on and the check still fails; at 1 m
    // the detection below clears it again.
    SetBool(animator, LookingAroundAnimationBoolName, distance < hearFarRadius);
    if (distance >= hearCloseRadius) return false;
    CrossFadeUnlessPlaying(animator, DetectFromBackAnimationState);
    SetBool(animator, LookingAroundAnimationBoolName, false);
    return true;
}

void LookForPlayerCondition::DrawGizmos(AIController& c) {
    const engine::Vector3 root = c.transform()->Position();
    Gizmos::Circle(root, viewRadius, ViewGizmozColor);
    Gizmos::Circle(root, hearCloseRadius, HearCloseGizmozColor);
    Gizmos::Circle(root, hearFarRadius, HearFarGizmozColor);
    // The two edges of the cone, at minus and plus half the angle.
    for (float side : {-0.5f, 0.5f})
        Gizmos::Line(root, root + c.DirFromAngel(viewAngle * side, false) * viewRadius, ViewGizmozColor);
}

}  // namespace Lume
