/*
 * Runs a spraying contest in physics steps. FixedUpdate lets PickPose start the marker's next
 * move, reads the button, colours the crosshair and, while spraying, turns a raycast into PeeHit
 * or PeeDefault, which change the gauges. They leave Hit and Dodge for the animation and the two
 * amounts for CheckStatus at the end of the step. MoveToPoint runs beside this as a routine, and
 * hasArrived is the flag through which it tells PickPose that the marker is free again.
 */
#include "game/vehicles/GunMechanics.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/player/CameraManager.h"

namespace {
constexpr float kSoundSpacing = 1.5f;  // seconds between hit and dodge sounds
}

void GunMechanics::Register(engine::Registry& r) {
    using G = GunMechanics;
    r.Component<G>("GunMechanics")
        .Field("TotalAmount", &G::TotalAmount)
        .Field("AttackAmount", &G::AttackAmount)
        .Field("Cooltime", &G::Cooltime)
        .Field("FireRate", &G::FireRate)
        .Field("Impact", &G::Impact)
        .Field("PeeParticle", &G::PeeParticle)
        .Field("AttackGuage", &G::AttackGuage)
        .Field("CrossHair", &G::CrossHair)
        .Field("movementDuration", &G::movementDuration)
        .Field("waitBeforeMoving", &G::waitBeforeMoving)
        .Field("hasArrived", &G::hasArrived, engine::kRuntime)
        .Field("AimPoints", &G::AimPoints)
        .Field("onTarget", &G::onTarget)
        .Field("offTarget", &G::offTarget)
        .Field("currentPoint", &G::currentPoint, engine::kRuntime)
        .Field("oldPoint", &G::oldPoint, engine::kRuntime)
        .Field("TargetTag", &G::TargetTag)
        .Field("Target", &G::Target)
        .Field("layerMask", &G::layerMask)
        .Field("Damage", &G::Damage)
        .Field("EnemyDamageGuage", &G::EnemyDamageGuage)
        .Field("currentDamageStatus", &G::currentDamageStatus, engine::kRuntime)
        .Field("OnCompleteEvents", &G::OnCompleteEvents)
        .Field("OnFailedEvents", &G::OnFailedEvents)
        .Field("m_Input", &G::m_Input, engine::kRuntime)
        .Field("Dodge", &G::Dodge, engine::kRuntime)
        .Field("Hit", &G::Hit, engine::kRuntime)
        .Field("canPlaySound", &G::canPlaySound, engine::kRuntime)
        .Field("hitpoint", &G::hitpoint, engine::kRuntime)
        .Field("_audioSource", &G::_audioSource)
        .Field("BabyAudioSource", &G::BabyAudioSource)
        .Field("HitSfx", &G::HitSfx)
        .Field("DodgeSfx", &G::DodgeSfx)
        .Field("BabySfx", &G::BabySfx)
        .Field("WaitForNextSound", &G::WaitForNextSound, engine::kRuntime)
        .Op("CalculatePoint", &G::CalculatePoint)
        .Op("AimIn", &G::AimIn)
        .Op("AimOut", &G::AimOut)
        .Op("PeeHit", &G::PeeHit)
        .Op("PeeDefault", &G::PeeDefault)
        .Op("Progress", &G::Progress)
        .Op("Fire", &G::Fire)
        .Op("CheckStatus", &G::CheckStatus);
}

void GunMechanics::FixedUpdate() {
    // When PickPose returns false the rest of the step is skipped, so the button, the gauges and
    // the sound wait all stand still for that step.
    if (!PickPose()) return;
    m_Input = engine::Input::GetButton("Pee");
    if (engine::ParticleEffect* spray = PeeParticle.Get()) {
        if (m_Input)
            spray->Play();
        else
            spray->Stop();
    }
    // This cast is made with or without the button, so the crosshair shows whether the aim is good
    // before any spray is used.
    RaycastCheck([this] { AimIn(); }, [this] { AimOut(); });
    if (m_Input) {
        RaycastCheck([this] { PeeHit(); }, [this] { PeeDefault(); });
        engine::AudioSource* voice = BabyAudioSource.Get();
        // If the voice is still busy, canPlaySound stays up and the line starts as soon as it
        // falls silent, provided the button is still held. The flag drops even when no clip was
        // found, so an empty list is asked once per press.
        if (canPlaySound && voice && !voice->IsPlaying()) {
            if (engine::AudioClip* line = PickSound(BabySfx, "BabySfx")) {
                voice->clip = line;
                voice->Play();
            }
            canPlaySound = false;
        }
    } else {
        // Letting go clears both reactions and the remaining wait, so the next press need not sit
        // out the old spacing and may speak again.
        Dodge = Hit = false;
        WaitForNextSound = 0;
        canPlaySound = true;
    }
    if (engine::AnimationController* target = Target.Get()) {
        target->SetBool("Hit", Hit);
        target->SetBool("Dodge", Dodge);
    }
    // The casts above use only the positions of the nozzle and the marker, so turning the spray
    // after them does not change their result.
    if (PeeParticle) PeeParticle->transform()->LookAt(transform()->Position());
    CheckStatus();
    if (WaitForNextSound > 0) WaitForNextSound -= engine::Time::DeltaTime();
}

// The pose is never the same twice in a row: a repeated pick is picked again and the step ends there.
// With fewer than two poses there is nowhere else to go, so the marker stays and the spray goes on.
bool GunMechanics::PickPose() {
    if (hasArrived) return true;
    if (!AimPoints || AimPoints->ChildCount() < 2) {
        if (!warnedPoses_)
            engine::Log::Warningf(
                "GunMechanics on {}: AimPoints needs at least two aim poses; the marker stays",
                gameObject()->Path());
        warnedPoses_ = true;
        return true;
    }
    CalculatePoint();
    if (currentPoint == oldPoint) {
        CalculatePoint();
        return false;
    }
    // Set before the routine starts, so the following steps do not pick another pose; MoveToPoint
    // clears it after its rest. oldPoint starts at 0, so child 0 is not the first pose to be
    // chosen.
    hasArrived = true;
    oldPoint = currentPoint;
    const engine::Transform* pose = AimPoints->GetChild(currentPoint);
    StartRoutine(MoveToPoint(pose->Position(), pose->Rotation()));
    return true;
}

void GunMechanics::CalculatePoint() {
    const int count = AimPoints ? AimPoints->ChildCount() : 0;
    currentPoint = count > 0 ? engine::Random::Shared().Range(0, count) : 0;
}

// The world values are written as local ones: the marker has no moved parent.
engine::Routine GunMechanics::MoveToPoint(engine::Vector3 targetPos, engine::Quaternion targetRot) {
    float timer = 0;
    // The start is taken once and each frame blends between two fixed poses, so the marker moves
    // at an even pace instead of slowing down near the end.
    const engine::Vector3 start = transform()->Position();
    const engine::Quaternion startRot = transform()->Rotation();
    while (timer < movementDuration) {
        // The time is added before k is worked out, so the last pass lands exactly on the target:
        // with a duration of 2 and frames of 0.5 s, k runs 0.25, 0.5, 0.75, 1.
        timer += engine::Time::DeltaTime();
        const float k = movementDuration > 0 ? std::clamp(timer / movementDuration, 0.0f, 1.0f) : 1;
        transform()->SetLocalPosition(start + (targetPos - start) * k);
        transform()->SetLocalRotation(engine::Lerp(startRot, targetRot, k));
        co_await engine::NextFrame();
    }
    if (Impact) Impact->Stop();
    co_await engine::WaitSeconds(waitBeforeMoving);
    // Frees the marker: the next physics step sees the flag down and PickPose starts another move.
    hasArrived = false;
}

// The ray passes through the marker and goes on without limit, so a target behind the marker
// counts as hit too. hitpoint is written before onHit runs because PeeHit places the splash there.
// Without a spray there is no nozzle to cast from, and each check is a miss.
template <class OnHit, class OnMiss>
void GunMechanics::RaycastCheck(OnHit&& onHit, OnMiss&& onMiss) {
    if (!PeeParticle) {
        onMiss();
        return;
    }
    const engine::Vector3 origin = PeeParticle->transform()->Position();
    const auto hit = engine::Physics::Raycast(origin, transform()->Position() - origin,
                                              engine::Physics::kInfinity, layerMask);
    if (hit) {
        hitpoint = hit->point;
        onHit();
    } else {
        onMiss();
    }
}

void GunMechanics::AimIn() {
    if (CrossHair) CrossHair->color = onTarget;
}

void GunMechanics::AimOut() {
    if (CrossHair) CrossHair->color = offTarget;
}

// Runs in each physics step of hitting, not once per press, so the gauges move in small steps and
// PlaySFX does its own spacing of the sounds. Hitting uses spray just as missing does.
void GunMechanics::PeeHit() {
    Dodge = false;
    Hit = true;
    Progress();
    Fire();
    if (engine::ParticleEffect* splash = Impact.Get()) {
        splash->transform()->SetPosition(hitpoint);
        splash->Play();
    }
    if (Lume::CameraManager* rig = Lume::CameraManager::Instance()) rig->Shake();
    PlaySFX(PickSound(HitSfx, "HitSfx"));
}

void GunMechanics::PeeDefault() {
    Dodge = true;
    Hit = false;
    Fire();
    if (Impact) Impact->Stop();
    PlaySFX(PickSound(DodgeSfx, "DodgeSfx"));
}

// At the default Damage of 0.9 the gauge is full after about 112 steps of hitting, since 111 steps
// give 99.9 and 112 give 100.8. The slider gets the amount as a share of 100.
void GunMechanics::Progress() {
    currentDamageStatus += Damage;
    if (EnemyDamageGuage) EnemyDamageGuage->SetValue(currentDamageStatus / 100);
}

// Starting from 100 and using 0.01 per step, the spray lasts about 10,000 steps.
void GunMechanics::Fire() {
    TotalAmount -= AttackAmount;
    if (AttackGuage) AttackGuage->SetValue(TotalAmount / 100);
}

void GunMechanics::PlaySFX(engine::AudioClip* clip) {
    engine::AudioSource* source = _audioSource.Get();
    // The wait counts from the start of a sound, and a playing one is left to finish, so a clip
    // longer than kSoundSpacing holds the next back until it ends.
    if (!clip || !source || source->IsPlaying() || WaitForNextSound > 0) return;
    source->clip = clip;
    source->Play();
    WaitForNextSound = kSoundSpacing;
}

// An outcome needs something in its list: with an empty one the gauge may pass its limit and the
// gun goes on. Switching the object off does not leave this method, so the second test still runs
// after the first has fired.
void GunMechanics::CheckStatus() {
    if (TotalAmount <= 0 && !OnFailedEvents.Empty()) {
        OnFailedEvents.Invoke();
        gameObject()->SetActive(false);
    }
    if (currentDamageStatus >= 100 && !OnCompleteEvents.Empty()) {
        OnCompleteEvents.Invoke();
        gameObject()->SetActive(false);
    }
}

engine::AudioClip* GunMechanics::PickSound(const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                           const char* list) {
    if (clips.empty()) {
        // The search compares the addresses of the names, not their letters. That works because
        // each name is a literal at a single call site and keeps its address from call to call; a
        // name built at run time would not be recognised.
        if (std::find(warnedLists_.begin(), warnedLists_.end(), list) == warnedLists_.end()) {
            engine::Log::Warningf("GunMechanics on {}: {} has no sounds", gameObject()->Path(), list);
            warnedLists_.push_back(list);
        }
        return nullptr;
    }
    return clips[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(clips.size())))]
        .Get();
}
