/*
 * Keeps the world's lists of cameras, controllers, volumes and shakes, and moves the cameras from
 * two world phases that both end in Tick. The flag passed to Tick tells the phases apart, and the
 * leading controller's mode decides in which of them a virtual camera moves. Best and ActiveVolume
 * choose a winner from the lists on demand, while Shake sums the impulses and prunes the list as
 * it goes.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraController.h"
#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T* item) {
    // Takes out every entry equal to the pointer and keeps the others in order, which matters
    // because the front controller leads and volume ties go by position.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// For a given mode and camera the answer is true in exactly one of the two phases, so damping is
// not applied in both. In Smart mode a camera on a physics-driven target moves in the physics
// step, the others in the later phase.
bool CameraUpdatesIn(CameraUpdateMode mode, const VirtualCamera& camera, bool physicsStep) {
    switch (mode) {
        case CameraUpdateMode::PhysicsStep:
            return physicsStep;
        case CameraUpdateMode::LateUpdate:
            return !physicsStep;
        case CameraUpdateMode::Smart:
            return camera.FollowsPhysics() == physicsStep;
    }
    return !physicsStep;
}

}  // namespace

CameraSystem::CameraSystem(World& world) {
    world.AddPhase(FrameWork::CamerasInPhysicsStep, [this] { Tick(true); });
    world.AddPhase(FrameWork::CameraController, [this] { Tick(false); });
}

CameraSystem& CameraSystem::Get() {
    return World::Current().Service<CameraSystem>();
}

void CameraSystem::AddCamera(VirtualCamera* camera) {
    cameras_.emplace_back(camera);
}
void CameraSystem::RemoveCamera(VirtualCamera* camera) {
    RemoveRef(cameras_, camera);
}
void CameraSystem::AddController(CameraController* controller) {
    controllers_.emplace_back(controller);
}
void CameraSystem::RemoveController(CameraController* controller) {
    RemoveRef(controllers_, controller);
}

VirtualCamera* CameraSystem::Best() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : cameras_) {
        VirtualCamera* c = ref.Get();
        if (!c) continue;
        // Activation numbers settle ties, not list order: of two cameras at priority 10 with
        // activations 3 and 7, the second wins.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->ActivationOrder() > best->ActivationOrder()))
            best = c;
    }
    return best;
}

void CameraSystem::AddVolume(PostProcessVolume* volume) {
    volumes_.emplace_back(volume);
}
void CameraSystem::RemoveVolume(PostProcessVolume* volume) {
    RemoveRef(volumes_, volume);
}

const PostProcessVolume* CameraSystem::ActiveVolume() const {
    const PostProcessVolume* active = nullptr;
    for (const Ref<PostProcessVolume>& ref : volumes_) {
        const PostProcessVolume* v = ref.Get();
        // Enabling appends to the list, so >= lets the later enabled of two equal volumes replace
        // the earlier one.
        if (v && v->isGlobal && v->profile.Get() && v->weight > 0 && (!active || v->priority >= active->priority))
            active = v;
    }
    return active;
}

void CameraSystem::AddImpulse(const CameraImpulse& impulse) {
    impulses_.push_back(impulse);
}

// Each shake oscillates along its direction under a squared linear decay, exactly 0 from its end on.
Vector3 CameraSystem::Shake(double now) {
    // Pruning first keeps age from passing duration below; fade would otherwise turn negative and
    // its square would grow again.
    impulses_.erase(std::remove_if(impulses_.begin(), impulses_.end(),
                                   [now](const CameraImpulse& i) { return now - i.start >= i.duration; }),
                    impulses_.end());
    Vector3 sum;
    for (const CameraImpulse& i : impulses_) {
        const auto age = static_cast<float>(now - i.start);
        // A start still ahead of `now` would give a fade above 1, so that shake waits in the list.
        if (age < 0) continue;
        // At age 0.25 of a 0.5 second shake, fade is 0.5 and the swing is down to a quarter.
        const float fade = 1 - age / i.duration;
        sum += i.velocity * (fade * fade * std::sin(2 * kPi * i.frequency * age + i.phase));
    }
    return sum;
}

// Virtual cameras first, so that controllers show this step's framing. The first enabled controller's
// mode decides where virtual cameras update.
void CameraSystem::Tick(bool physicsStep) {
    // Both loops walk copies, so a camera or controller added or removed during an update cannot
    // invalidate the iteration.
    const std::vector<Ref<CameraController>> controllers = controllers_;
    const CameraController* lead = controllers.empty() ? nullptr : controllers.front().Get();
    const CameraUpdateMode mode = lead ? lead->updateMode : CameraUpdateMode::LateUpdate;
    const float delta = Time::DeltaTime();
    const std::vector<Ref<VirtualCamera>> cameras = cameras_;
    for (const Ref<VirtualCamera>& ref : cameras)
        if (VirtualCamera* c = ref.Get();
            c && c->IsActiveAndEnabled() && CameraUpdatesIn(mode, *c, physicsStep))
            c->UpdateCamera(delta);
    // A controller in Smart mode writes its output in the later phase, even when some of its
    // cameras moved in the physics step.
    for (const Ref<CameraController>& ref : controllers)
        if (CameraController* c = ref.Get();
            c && c->IsActiveAndEnabled() && (c->updateMode == CameraUpdateMode::PhysicsStep) == physicsStep)
            c->UpdateOutput(delta);
}

}  // namespace engine
