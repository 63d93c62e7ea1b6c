/*
 * Runs the gameplay screen's controls, panels and level changes. Focus records a flag and cuts
 * input at once, and the per-frame tick then moves the alphas toward that flag. The mission
 * endings open their panel, enter focus and ask GameManager for an advertisement. Next,
 * RandomLevel, Restart and LoadScene test Busy and end in StartLoad, whose routine id in loading_
 * is what Busy looks at, so a new way to change scene has to take the same path. Levels are rows
 * held in the Activity preference, which SceneDataHandler turns into scene names.
 */
#include "game/core/UIManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Narration.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIGroup.h"
#include "game/core/ActivityManager.h"
#include "game/core/ButtonSound.h"
#include "game/core/GameManager.h"
#include "game/core/InstanceManager.h"
#include "game/core/ServiceRegistration.h"
#include "game/frontend/PrefKeys.h"
#include "game/frontend/SceneDataHandler.h"

namespace Lume {

namespace {

constexpr double kLoadingSeconds = 2.5;  // real time, so it also passes while paused

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The step is the frame's delta time, so a frame of 0.02 s changes alpha by at most 0.02 and a
// full fade takes about one second. MoveTowards stops at the target, so alpha does not overshoot.
void FadeToward(const engine::Ref<engine::UIGroup>& group, float target) {
    if (group) group->alpha = engine::MoveTowards(group->alpha, target, engine::Time::DeltaTime());
}

void Reparent(const engine::Ref<engine::Button>& button, engine::Transform* parent) {
    if (button) button->transform()->SetParent(parent, true);
}

}  // namespace

void UIManager::Awake() {
    RegisterInstance(this);
    AddStartup(this);
}

// With InitFromGameManager set, the default, Init has to be called from outside. Until then
// gameManager and DataHandler are empty, which Game() and LoadLevel make up for by looking the
// instances up themselves.
void UIManager::Start() {
    if (!InitFromGameManager) Init();
}

void UIManager::AddUpdate() {
    AddTick(this);
}
void UIManager::RemoveUpdate() {
    RemoveTick(this);
}

// The target is worked out anew on each tick, so a focus change halfway through a fade turns it
// round from the current alpha without a jump.
void UIManager::TickUpdate() {
    const float target = isFocus ? 0.0f : 1.0f;
    FadeToward(ControlsGroup, target);
    FadeToward(HUDIndicatorGroup, target);
}

// ControlsGroup starts at alpha 0 so that the ticks fade it in when play is not in focus.
// HUDIndicatorGroup is not reset and fades from whatever alpha it has.
void UIManager::Init() {
    gameManager = GameManager::Instance();
    if (ControlsGroup) ControlsGroup->alpha = 0;
    if (ActionButton) ActionButton->gameObject()->SetActive(false);
    // The info button opens the hint; until a level gives one there is nothing to open.
    if (InfoButton && (!HintTxt || HintTxt->text.empty())) InfoButton->gameObject()->SetActive(false);
    // A null here is not final: LoadLevel asks again before it needs a scene name.
    DataHandler = SceneDataHandler::Instance();
}

// The alpha takes several ticks to follow, so interactable is switched here as well; otherwise
// half-faded controls would still react to presses.
void UIManager::Focus(bool focus) {
    isFocus = focus;
    if (GameManager* gm = Game()) gm->SetControlls(!focus);
    if (ControlsGroup) ControlsGroup->interactable = !focus;
}

void UIManager::onFocusCamera(bool focus) {
    // Focus comes before the search for a parent, so it takes effect even when one of the early
    // returns below leaves the buttons where they are.
    Focus(focus);
    engine::Transform* parent = nullptr;
    if (focus) {
        InstanceManager* front = InstanceManager::Instance();
        if (!front || !front->Controls) {
            engine::Log::Errorf("{}: no InstanceManager.Controls to keep the HUD buttons on",
                                gameObject()->Path());
            return;
        }
        parent = front->Controls->transform();
    } else {
        if (!ControlsGroup) return;
        parent = ControlsGroup->transform();
    }
    Reparent(PauseButton, parent);
    Reparent(InfoButton, parent);
    Reparent(SkipLevelBtn, parent);
}

// Shared by completion and skipping, which differ in the advertisement that follows. Coins is only
// displayed here, 250 as "$250"; this method does not add it to the cash.
void UIManager::ShowCompletePanel(int Coins) {
    Show(MissionCompletePanel, true);
    // Without an ActivityManager the unlock is lost but the player is not stuck: the error is
    // logged, and the reward text and focus still follow.
    if (ActivityManager* activities = ActivityManager::Instance())
        activities->NexActivityUnlock();
    else
        engine::Log::Errorf("{}: no ActivityManager to unlock the next level", gameObject()->Path());
    if (MissionRewardTxt) MissionRewardTxt->text = "$" + std::to_string(Coins);
    Focus(true);
}

void UIManager::MissionComplete(int Coins) {
    ShowCompletePanel(Coins);
    if (GameManager* gm = Game()) gm->ShowAdds();
}

void UIManager::MissionFailed() {
    Show(MissionFailedPanel, true);
    Focus(true);
    if (GameManager* gm = Game()) gm->ShowAdds();
}

void UIManager::MissionSkip(int Coins) {
    ShowCompletePanel(Coins);
    if (GameManager* gm = Game()) gm->RewardedAds();
}

void UIManager::Next() {
    if (Busy()) return;
    // Rows count from 0: with 10 levels the last is row 9, and 9 >= 10 - 1 leads to a random
    // level.
    if (engine::Prefs::GetInt(PrefKeys::Activity) >= TotalLevels() - 1) {
        RandomLevel();
        return;
    }
    if (ActivityManager* activities = ActivityManager::Instance())
        activities->Next();
    else
        engine::Log::Errorf("{}: no ActivityManager to advance the level", gameObject()->Path());
    // Read after ActivityManager::Next so that an advance it stores is picked up. Without a
    // manager the preference is unchanged and the current level loads again.
    LoadLevel(engine::Prefs::GetInt(PrefKeys::Activity));
}

void UIManager::RandomLevel() {
    if (Busy()) return;
    const int level = engine::Random::Shared().Range(0, TotalLevels());
    // Stored before loading, so that a later Restart or Next starts from the drawn level. Nothing
    // excludes the level just played from the draw.
    engine::Prefs::SetInt(PrefKeys::Activity, level);
    LoadLevel(level);
}

void UIManager::Restart() {
    if (Busy()) return;
    LoadLevel(engine::Prefs::GetInt(PrefKeys::Activity));
}

// The Activity preference is left alone, so a later Restart loads the scene of the stored row and
// not the one named here.
void UIManager::LoadScene(std::string str) {
    if (Busy()) return;
    StartLoad(std::move(str));
}

void UIManager::SkipLevel() {
    if (ActivityManager* activities = ActivityManager::Instance())
        activities->SkipActivity();
    else
        engine::Log::Errorf("{}: no ActivityManager to skip the level", gameObject()->Path());
}

// This acts on the TimelineCanvas of InstanceManager, while TimelineCanvasHandle switches this
// object's own field of the same name.
void UIManager::Resume() {
    InstanceManager* front = InstanceManager::Instance();
    if (front && front->TimelineCanvas) front->TimelineCanvas->SetActive(true);
}

void UIManager::TimelineCanvasHandle(bool State) {
    Show(TimelineCanvas, State);
}

void UIManager::InputRigState(bool state) {
    if (InputRig) InputRig->SetEnabled(state);
}

// The car set is handled last, so a control listed in both sets ends up visible when driving and
// hidden when walking.
void UIManager::ChangeToDriveMode(bool isDrive) {
    for (const auto& control : PlayerControls) Show(control, !isDrive);
    for (const auto& control : CarControls) Show(control, isDrive);
}

// An empty hint leaves the info button hidden and the panel closed: there is nothing to show.
void UIManager::ChangeHint(std::string str) {
    if (InfoButton) InfoButton->gameObject()->SetActive(false);
    // The test is on what SpokenText returns, not on the raw string, so a hint with characters but
    // nothing to speak also counts as empty.
    if (engine::SpokenText(str).empty()) {
        if (HintTxt) HintTxt->text.clear();
        return;
    }
    // Narration has to read the string before the next step moves it into the text field.
    engine::Narration::Say(engine::NarrationVoices::kNarrator, str);
    if (HintTxt) HintTxt->text = std::move(str);
    if (HintPanel) engine::Tween::Restart(*HintPanel->gameObject(), "Open");
}

void UIManager::PressButton() {
    PlayButtonSound(*this, ButtonSound.Get());
}

float UIManager::BoolFloat(bool Value, float PositiveValue, float NegativeValue) const {
    return Value ? PositiveValue : NegativeValue;
}

// Undoes BoolFloat by comparing with the positive value alone: with 1 and -1 as the pair, an input
// of 0 gives false just as -1 does.
bool UIManager::FloatBool(float value, float PositiveValue, float /*NegativeValue*/) const {
    return engine::Approximately(value, PositiveValue);
}

// Before Init the instance is looked up on each call. The result can still be null, so callers
// test it.
GameManager* UIManager::Game() const {
    return gameManager ? gameManager.Get() : GameManager::Instance();
}

// An empty scene name means that the row gave no scene; no routine starts and the current scene
// stays.
void UIManager::LoadLevel(int row) {
    if (!DataHandler) DataHandler = SceneDataHandler::Instance();
    std::string scene = SceneDataHandler::SceneOfLevel(DataHandler.Get(), row, gameObject()->Path());
    if (!scene.empty()) StartLoad(std::move(scene));
}

// One level change at a time: a second press of next while the first loads would advance two levels.
bool UIManager::Busy() const {
    if (!IsRunning(loading_)) return false;
    engine::Log::Warningf("{}: a scene is already loading", gameObject()->Path());
    return true;
}

// Callers test Busy first. A second start during a load would overwrite loading_, and Busy would
// lose track of the first routine.
void UIManager::StartLoad(std::string scene) {
    loading_ = StartRoutine(LoadRoutine(std::move(scene)));
}

engine::Routine UIManager::LoadRoutine(std::string scene) {
    // A level can be left while the game is paused; without this reset the next scene would begin
    // with the paused time scale.
    engine::Time::SetTimeScale(1);
    co_await LoadBehindScreen(std::move(scene), Loading, kLoadingSeconds, operation);
}

// A stored count above 0 wins over the table, so a stored 12 is returned even if the table has 10
// rows. With neither a count nor a DataHandler the stored value comes back as it is, and callers
// have to expect 0.
int UIManager::TotalLevels() const {
    const int total = engine::Prefs::GetInt(PrefKeys::TotalLevels);
    if (total > 0 || !DataHandler) return total;
    return static_cast<int>(DataHandler->scenesData.size());
}

// The four fields tagged kRuntime are filled in during play, unlike the references and settings
// listed before them.
void UIManager::Register(engine::Registry& r) {
    r.Component<UIManager>("Lume.UIManager")
        .Field("InitFromGameManager", &UIManager::InitFromGameManager)
        .Field("ActionButton", &UIManager::ActionButton)
        .Field("ControlsGroup", &UIManager::ControlsGroup)
        .Field("HUDIndicatorGroup", &UIManager::HUDIndicatorGroup)
        .Field("TimelineCanvas", &UIManager::TimelineCanvas)
        .Field("HintPanel", &UIManager::HintPanel)
        .Field("PlayerControls", &UIManager::PlayerControls)
        .Field("CarControls", &UIManager::CarControls)
        .Field("InputRig", &UIManager::InputRig)
        .Field("MissionRewardTxt", &UIManager::MissionRewardTxt)
        .Field("HintTxt", &UIManager::HintTxt)
        .Field("MissionCompletePanel", &UIManager::MissionCompletePanel)
        .Field("MissionFailedPanel", &UIManager::MissionFailedPanel)
        .Field("PausePanel", &UIManager::PausePanel)
        .Field("FaderPanel", &UIManager::FaderPanel)
        .Field("ButtonSound", &UIManager::ButtonSound)
        .Field("SkipLevelBtn", &UIManager::SkipLevelBtn)
        .Field("PauseButton", &UIManager::PauseButton)
        .Field("InfoButton", &UIManager::InfoButton)
        .Field("Runbutton", &UIManager::Runbutton)
        .Field("Loading", &UIManager::Loading)
        .Field("operation", &UIManager::operation, engine::kRuntime)
        .Field("gameManager", &UIManager::gameManager, engine::kRuntime)
        .Field("DataHandler", &UIManager::DataHandler, engine::kRuntime)
        .Field("isFocus", &UIManager::isFocus, engine::kRuntime)
        .Op("Init", &UIManager::Init)
        .Op("Focus", &UIManager::Focus)
        .Op("onFocusCamera", &UIManager::onFocusCamera)
        .Op("MissionComplete", &UIManager::MissionComplete)
        .Op("MissionFailed", &UIManager::MissionFailed)
        .Op("MissionSkip", &UIManager::MissionSkip)
        .Op("Next", &UIManager::Next)
        .Op("RandomLevel", &UIManager::RandomLevel)
        .Op("Restart", &UIManager::Restart)
        .Op("LoadScene", &UIManager::LoadScene)
        .Op("SkipLevel", &UIManager::SkipLevel)
        .Op("Resume", &UIManager::Resume)
        .Op("TimelineCanvasHandle", &UIManager::TimelineCanvasHandle)
        .Op("InputRigState", &UIManager::InputRigState)
        .Op("ChangeToDriveMode", &UIManager::ChangeToDriveMode)
        .Op("ChangeHint", &UIManager::ChangeHint)
        .Op("PressButton", &UIManager::PressButton);
}

}  // namespace Lume
