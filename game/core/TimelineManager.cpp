/*
 * Starts cut-scenes and holds the state that marks one as running. Init finds the player's
 * TimelineHandler and look-at, either from GameManager's start-up list or from Start.
 * PlayFromTimelines stores and plays a director, and SkipCutscene later acts on that stored one.
 * Playing does not itself set the mode: isTimeLine does, and TimelineEvents calls it as a
 * cut-scene object is enabled and disabled.
 */
#include "game/core/TimelineManager.h"

#include "engine/anim/AnimationController.h"
#include "engine/camera/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ik/LookAtIK.h"
#include "engine/timeline/CutsceneDirector.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/ServiceRegistration.h"
#include "game/core/TimelineHandler.h"
#include "game/core/UIManager.h"
#include "game/player/CameraManager.h"

namespace Lume {

namespace {
constexpr float kSkipLeadSeconds = 0.1f;
}

void TimelineManager::Register(engine::Registry& r) {
    r.Component<TimelineManager>("Lume.TimelineManager")
        .Field("InitFromGameManager", &TimelineManager::InitFromGameManager)
        .Field("SkipButton", &TimelineManager::SkipButton)
        .Field("playableDirector", &TimelineManager::playableDirector, engine::kRuntime)
        .Field("IsTimelinePlaying", &TimelineManager::IsTimelinePlaying, engine::kRuntime)
        .Field("Player", &TimelineManager::Player, engine::kRuntime)
        .Field("LIK", &TimelineManager::LIK, engine::kRuntime)
        .Op("Init", &TimelineManager::Init)
        .Op("PlayFromTimelines", &TimelineManager::PlayFromTimelines)
        .Op("SkipButtonHandler", &TimelineManager::SkipButtonHandler)
        .Op("isTimeLine", &TimelineManager::isTimeLine)
        .Op("SkipCutscene", &TimelineManager::SkipCutscene);
}

// AddStartup queues Init only while InitFromGameManager is set; Start covers the other case, so
// the two routes never both run it.
void TimelineManager::Awake() {
    RegisterInstance(this);
    AddStartup(this);
}

void TimelineManager::Start() {
    if (!InitFromGameManager) Init();
}

// Without a GameManager or player both references end up null, and isTimeLine then leaves out the
// player's part.
void TimelineManager::Init() {
    GameManager* gm = GameManager::Instance();
    engine::GameObject* player = gm && gm->Player ? gm->Player->gameObject() : nullptr;
    Player = player ? player->GetComponent<TimelineHandler>() : nullptr;
    LIK = player ? player->GetComponentInChildren<engine::LookAtIK>(true) : nullptr;
    SkipButtonHandler(false);
}

// The skip listener holds a reference, so a press after this manager is gone does nothing.
void TimelineManager::PlayFromTimelines(engine::CutsceneDirector* m_Director) {
    if (!m_Director) {
        engine::Log::Errorf("TimelineManager on {}: PlayFromTimelines without a director",
                            gameObject()->Path());
        return;
    }
    // Stored before anything starts, since SkipCutscene works on this reference.
    playableDirector = m_Director;
    m_Director->gameObject()->SetActive(true);
    m_Director->Play();
    if (engine::Button* skip = SkipButton.Get()) {
        // Clearing first keeps a single skip listener. Without it, the third cut-scene's button
        // press would call SkipCutscene three times.
        skip->onClick.RemoveAllListeners();
        const engine::Ref<TimelineManager> self(this);
        skip->onClick.AddListener([self] {
            if (TimelineManager* manager = self.Get()) manager->SkipCutscene();
        });
    }
}

void TimelineManager::SkipButtonHandler(bool skiable) {
    if (SkipButton) SkipButton->gameObject()->SetActive(skiable);
}

void TimelineManager::isTimeLine(bool status) {
    // TimelineHandler reads this flag in LateUpdate: while it is true the character follows its
    // model.
    IsTimelinePlaying = status;
    if (TimelineHandler* handler = Player.Get()) {
        // After the cut-scene the model (with its look-at) is not yet back under the player: the one
        // found before is kept, so it is switched on again.
        if (auto* found = handler->gameObject()->GetComponentInChildren<engine::LookAtIK>(true)) LIK = found;
        // The look-at is found before the hand-over below, because IsTimeLine(true) detaches the
        // model from its parent and a search under the player could then miss it.
        if (engine::LookAtIK* ik = LIK.Get()) ik->SetEnabled(!status);
        handler->IsTimeLine(status);
    }
    if (UIManager* ui = UIManager::Instance()) ui->Focus(status);
    // Leaving a cut-scene sets PhysicsStep whatever the mode was before; the earlier mode is not
    // remembered.
    if (CameraManager* rig = CameraManager::Instance())
        rig->ChangeCameraUpdateMode(status ? engine::CameraUpdateMode::Smart
                                           : engine::CameraUpdateMode::PhysicsStep);
}

// Each part is optional: without a UIManager the jump still happens, and without a stored director
// only the fader and the click do.
void TimelineManager::SkipCutscene() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->FaderPanel) ui->FaderPanel->SetActive(true);
    if (ui) ui->PressButton();
    // A cut-scene of 30 s jumps to 29.9 s.
    if (engine::CutsceneDirector* director = playableDirector.Get())
        director->SetTime(director->Duration() - kSkipLeadSeconds);
}

}  // namespace Lume
