/*
 * Prepares a cut-scene and passes it on to be played. Play checks the director, binds the player's
 * model and the camera when SetPlayer is set, then gives the director to the TimelineManager,
 * which activates and starts it.
 */
#include "game/core/TimelineController.h"

#include "engine/anim/AnimationController.h"
#include "engine/camera/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/timeline/CutsceneDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/core/GameManager.h"
#include "game/core/TimelineManager.h"
#include "game/player/CameraManager.h"
#include "game/player/CharacterController.h"

namespace Lume {

void TimelineController::Register(engine::Registry& r) {
    r.Component<TimelineController>("Lume.TimelineController")
        .Field("SetPlayer", &TimelineController::SetPlayer)
        .Field("playableDirector", &TimelineController::playableDirector)
        .Op("Play", &TimelineController::Play)
        .Op("PlayerSet", &TimelineController::PlayerSet);
}

void TimelineController::Play() {
    if (!playableDirector) {
        engine::Log::Errorf("TimelineController on {}: playableDirector is not set", gameObject()->Path());
        return;
    }
    // Binding has to come before the hand-over, because PlayFromTimelines starts the director
    // straight away.
    if (SetPlayer) PlayerSet();
    TimelineManager* manager = TimelineManager::Instance();
    if (!manager) {
        engine::Log::Errorf("TimelineController on {}: no TimelineManager", gameObject()->Path());
        return;
    }
    manager->PlayFromTimelines(playableDirector.Get());
}

namespace {

// Follows GameManager, its Player, the CharacterController on that object and its m_Character in
// turn; a missing link anywhere gives null.
engine::GameObject* PlayerModel() {
    GameManager* gm = GameManager::Instance();
    engine::GameObject* player = gm && gm->Player ? gm->Player->gameObject() : nullptr;
    auto* motor = player ? player->GetComponent<CharacterController>() : nullptr;
    return motor && motor->m_Character ? motor->m_Character->gameObject() : nullptr;
}

}  // namespace

// An output whose object cannot be found stays unbound; the director reports it when it plays.
void TimelineController::PlayerSet() {
    engine::CutsceneDirector* director = playableDirector.Get();
    if (!director || !director->timeline) return;
    // Tracks are matched by stream name, and each track named "Player" or "Camera" sets the
    // binding for that name. Streams with other names keep the bindings they have.
    for (const engine::TimelineTrack& track : director->timeline->tracks) {
        if (track.stream == "Player") {
            if (engine::GameObject* model = PlayerModel()) director->SetBinding(track.stream, model);
        } else if (track.stream == "Camera") {
            if (CameraManager* rig = CameraManager::Instance(); rig && rig->CameraBrain)
                director->SetBinding(track.stream, rig->CameraBrain->gameObject());
        }
    }
}

}  // namespace Lume
