/*
 * Waits, one frame at a time, for the GameManager to exist, then walks from its Player to the
 * CharacterController and on to m_Character, and hands that model's transform to the virtual
 * camera on the same object. The binding is made once per enable and not refreshed afterwards.
 */
#include "game/player/CameraTargetSetPlayer.h"

#include "engine/anim/AnimationController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/core/GameManager.h"
#include "game/player/CharacterController.h"

namespace Lume {

// Enabling the object again repeats the lookup, which is how the camera picks up a player or model
// that has been replaced since.
void CameraTargetSetPlayer::OnEnable() {
    StartRoutine(BindWhenReady());
}

// A camera without a virtual camera beside it, or a player without a motor and model, is a scene fault:
// said once per enable, and nothing is bound.
engine::Routine CameraTargetSetPlayer::BindWhenReady() {
    while (!GameManager::Instance()) co_await engine::NextFrame();
    auto* virtualCamera = GetComponent<engine::VirtualCamera>();
    engine::AnimationController* player = GameManager::Instance()->Player.Get();
    CharacterController* motor = player ? player->GetComponent<CharacterController>() : nullptr;
    engine::AnimationController* model = motor ? motor->m_Character.Get() : nullptr;
    if (!virtualCamera || !model) {
        engine::Log::Warningf("Lume.CameraTargetSetPlayer on {}: {}", gameObject()->Path(),
                              virtualCamera ? "the player has no Lume.CharacterController with m_Character"
                                            : "no VirtualCamera beside it");
        co_return;
    }
    // A cleared flag leaves that target as the camera had it rather than setting it to null.
    if (SetFollow) virtualCamera->follow = model->transform();
    if (SetLookAt) virtualCamera->lookAt = model->transform();
}

void CameraTargetSetPlayer::Register(engine::Registry& r) {
    r.Component<CameraTargetSetPlayer>("Lume.CameraTargetSetPlayer")
        .Field("SetFollow", &CameraTargetSetPlayer::SetFollow)
        .Field("SetLookAt", &CameraTargetSetPlayer::SetLookAt);
}

}  // namespace Lume
