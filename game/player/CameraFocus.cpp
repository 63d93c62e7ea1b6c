/*
 * Runs a timed camera shot as a routine: set the blend, switch the virtual camera on, take the
 * controls, run the start events, hold, then undo it in the same order. Focus and FocusEnd share
 * the routine id in shot_ and stop the routine it names before starting their own. Both endings go
 * through CameraOff and then EndShot. Blend and control changes reach the manager singletons, and
 * a missing one is skipped.
 */
#include "game/player/CameraFocus.h"

#include "engine/anim/AnimationController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/player/CameraManager.h"

namespace Lume {
namespace {

void SetBlend(const engine::CameraBlend& blend) {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->BlendModeChange(blend);
}

void SetControls(bool focus, bool controls) {
    if (UIManager* ui = UIManager::Instance()) ui->Focus(focus);
    if (GameManager* gm = GameManager::Instance()) gm->SetControlls(controls);
}

}  // namespace

// The shot camera is kept off until a shot switches it on; otherwise it could take the view from
// the moment the scene loads.
void CameraFocus::Start() {
    if (VirtualCameraFocus) VirtualCameraFocus->gameObject()->SetActive(false);
}

// One shot per component: a second routine would give the controls back when its own end comes,
// in the middle of the shot that is still showing.
void CameraFocus::Focus() {
    if (!VirtualCameraFocus) {
        engine::Log::Warningf("CameraFocus on {}: no VirtualCameraFocus", gameObject()->Path());
        return;
    }
    StopRoutine(shot_);
    shot_ = StartRoutine(FocusRoutine());
}

// A shot still waiting for its start is called off, so it does not take the controls away later.
void CameraFocus::FocusEnd() {
    StopRoutine(shot_);
    shot_ = StartRoutine(EndRoutine());
}

// With StartDelay 1, StartEventDelay 0.5, FocusTimer 5 and EndEventDelay 2, the camera comes on at
// 1 s, the start events run at 1.5, the camera goes off at 6.6 and the end events run at 8.6.
engine::Routine CameraFocus::FocusRoutine() {
    co_await engine::WaitSeconds(StartDelay);
    SetBlend(BlendModeStart);
    engine::VirtualCamera* cam = VirtualCameraFocus.Get();
    if (!cam) co_return;
    cam->gameObject()->SetActive(true);
    cam->priority = Priority;
    GameManager* gm = GameManager::Instance();
    engine::Transform* player = gm && gm->Player ? gm->Player->transform() : nullptr;
    // With no player the chosen targets are set to null, replacing whatever the camera had.
    if (FollowPlayer) cam->follow = player;
    if (LookAtPlayer) cam->lookAt = player;
    // OffControls false does more than leave things be: it calls Focus(false) and switches the
    // controls on.
    SetControls(OffControls, !OffControls);
    co_await engine::WaitSeconds(StartEventDelay);
    On_VirtualCameraFocus_Start.Invoke();
    co_await engine::WaitSeconds(FocusTimer);
    // The end blend must be in place before the camera goes off, since the switch back is what
    // uses it.
    SetBlend(BlendModeEnd);
    co_await engine::WaitSeconds(0.1f);
    // The camera stays up and the controls stay as they are; FocusEnd does the rest.
    if (EndManually) co_return;
    CameraOff();
    co_await EndShot();
}

engine::Routine CameraFocus::EndRoutine() {
    CameraOff();
    co_await EndShot();
    // This comes last, after the end events and the controls. A shot that ends on its own timer
    // does not pass here, so its object stays active.
    gameObject()->SetActive(!DisableAtEnd);
}

engine::Routine CameraFocus::EndShot() {
    co_await engine::WaitSeconds(EndEventDelay);
    On_VirtualCameraFocus_End.Invoke();
    // The controls are set after the end events, so this call overrides what an event did to them.
    // With OnControls false they stay off and the focus stays on.
    SetControls(!OnControls, OnControls);
}

void CameraFocus::CameraOff() {
    if (engine::VirtualCamera* cam = VirtualCameraFocus.Get()) {
        cam->gameObject()->SetActive(false);
        cam->priority = 0;
    }
}

void CameraFocus::Register(engine::Registry& r) {
    r.Component<CameraFocus>("Lume.CameraFocus")
        .Field("FocusTimer", &CameraFocus::FocusTimer)
        .Field("Priority", &CameraFocus::Priority)
        .Field("BlendModeStart", &CameraFocus::BlendModeStart)
        .Field("BlendModeEnd", &CameraFocus::BlendModeEnd)
        .Field("OffControls", &CameraFocus::OffControls)
        .Field("OnControls", &CameraFocus::OnControls)
        .Field("StartDelay", &CameraFocus::StartDelay)
        .Field("StartEventDelay", &CameraFocus::StartEventDelay)
        .Field("EndEventDelay", &CameraFocus::EndEventDelay)
        .Field("EndManually", &CameraFocus::EndManually)
        .Field("VirtualCameraFocus", &CameraFocus::VirtualCameraFocus)
        .Field("FollowPlayer", &CameraFocus::FollowPlayer)
        .Field("LookAtPlayer", &CameraFocus::LookAtPlayer)
        .Field("DisableAtEnd", &CameraFocus::DisableAtEnd)
        .Field("On_VirtualCameraFocus_Start", &CameraFocus::On_VirtualCameraFocus_Start)
        .Field("On_VirtualCameraFocus_End", &CameraFocus::On_VirtualCameraFocus_End)
        .Op("Focus", &CameraFocus::Focus)
        .Op("FocusEnd", &CameraFocus::FocusEnd);
}

}  // namespace Lume
