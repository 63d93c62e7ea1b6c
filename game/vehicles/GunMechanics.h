// The water gun of the garden fight, on the aim marker: the marker wanders by itself between aim poses
// near the other player; while the spray button ("Pee") is held the spray runs, and every physics step
// in which the straight line from the nozzle to the marker meets the target fills the hit gauge (the
// target flinches, a splash plays, the camera shakes) or else the target dodges. Every spraying step
// empties the water gauge a little. A full hit gauge runs the completion list, an empty water gauge the
// failure list (both in one step: failure first); either ends the mechanic.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class AnimationController;
class AudioClip;
class AudioSource;
class Image;
class ParticleEffect;
class Registry;
class Slider;
class Transform;
}  // namespace engine

class GunMechanics : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float TotalAmount = 100;     ///< spray left; the spray gauge shows it / 100
    float AttackAmount = 0.01f;  ///< spray used per physics step of spraying
    float Cooltime = 2;          ///< not read
    float FireRate = 2;          ///< not read
    engine::Ref<engine::ParticleEffect> Impact;
    engine::Ref<engine::ParticleEffect> PeeParticle;  ///< the spray; its transform is the nozzle
    engine::Ref<engine::Slider> AttackGuage;
    engine::Ref<engine::Image> CrossHair;
    float movementDuration = 2;                ///< seconds for one move between aim poses
    float waitBeforeMoving = 2;                ///< seconds of rest at a pose
    bool hasArrived = false;                   ///< a move (with its rest) is under way
    engine::Ref<engine::Transform> AimPoints;  ///< its children are the aim poses
    engine::Color onTarget, offTarget;
    int currentPoint = 0, oldPoint = 0;
    std::string TargetTag = "Player";                 ///< not read
    engine::Ref<engine::AnimationController> Target;  ///< bool parameters "Hit" and "Dodge"
    engine::LayerMask layerMask;
    float Damage = 0.9f;  ///< added per physics step of hitting
    engine::Ref<engine::Slider> EnemyDamageGuage;
    float currentDamageStatus = 0;  ///< 100 completes
    engine::EventList OnCompleteEvents;
    engine::EventList OnFailedEvents;
    bool m_Input = false;
    bool Dodge = false, Hit = false;
    bool canPlaySound = true;  ///< a voice line may play (once per press)
    engine::Vector3 hitpoint;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::AudioSource> BabyAudioSource;
    std::vector<engine::Ref<engine::AudioClip>> HitSfx, DodgeSfx, BabySfx;
    float WaitForNextSound = 0;  ///< seconds until the next hit or dodge sound may start

    void FixedUpdate() override;

    void CalculatePoint();
    engine::Routine MoveToPoint(engine::Vector3 targetPos, engine::Quaternion targetRot);
    /// Casts the spray line and calls `onHit` when it meets the target layers, else `onMiss`.
    template <class OnHit, class OnMiss>
    void RaycastCheck(OnHit&& onHit, OnMiss&& onMiss);
    void AimIn();
    void AimOut();
    void PeeHit();
    void PeeDefault();
    void Progress();
    void Fire();
    void PlaySFX(engine::AudioClip* clip);
    void CheckStatus();

  private:
    /// A random clip of a list; nullptr with one warning per list when it is empty.
    engine::AudioClip* PickSound(const std::vector<engine::Ref<engine::AudioClip>>& clips, const char* list);
    /// The next pose when the marker is free to move; false when this step ends here.
    bool PickPose();

    bool warnedPoses_ = false;
    std::vector<const char*> warnedLists_;
};
