/*
 * Runs the level menu: Start opens the buttons that the stored progress allows, and the button
 * operations lead to another scene. PlayLevel, BackButton and LoadScene all end in Load, which
 * starts one routine and keeps its handle in loading_; while that routine runs, further requests
 * are ignored.
 */
#include "game/frontend/LevelSelection.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ButtonSound.h"
#include "game/frontend/PrefKeys.h"
#include "game/frontend/SceneDataHandler.h"

void LevelSelection::Start() {
    engine::Prefs::SetInt(PrefKeys::TotalLevels, static_cast<int>(levels.size()));
    unlockLevelNum = engine::Prefs::GetInt(PrefKeys::UnlockLevel);
    engine::Log::Info(std::to_string(unlockLevelNum));
    engine::Log::Infof("Unlocked Level : {}", unlockLevelNum);
    // The stored number is the last open index, not a count: with 10 buttons, 3 opens buttons 0 to
    // 3 and 25 is capped at 9. Without buttons last is -1 and the loop does not run.
    const int last = std::min(unlockLevelNum, static_cast<int>(levels.size()) - 1);
    for (int i = 0; i <= last; ++i)
        if (levels[static_cast<size_t>(i)]) Unlock(*levels[static_cast<size_t>(i)]);
    // Covers a negative stored number, which would leave even the first level closed.
    if (!levels.empty() && levels.front()) Unlock(*levels.front());
    DataHandler = SceneDataHandler::Instance();
}

void LevelSelection::Unlock(engine::Button& button) {
    button.interactable = true;
    const auto& looks = button.transform()->Children();
    // The first child is the open look and the second the locked one; a button with fewer children
    // changes only what it has.
    if (looks.size() > 0) looks[0]->gameObject()->SetActive(true);
    if (looks.size() > 1) looks[1]->gameObject()->SetActive(false);
}

void LevelSelection::PlayLevel(int levelnumber) {
    if (Lume::IsRunning(loading_)) return;
    PressButton();
    // Start may have run before a handler existed, so an empty reference is looked up again.
    if (!DataHandler) DataHandler = SceneDataHandler::Instance();
    std::string scene = SceneDataHandler::SceneOfLevel(DataHandler.Get(), levelnumber, gameObject()->Path());
    // Without a scene the Activity preference and the time scale stay unchanged, though the button
    // sound has already played.
    if (scene.empty()) return;
    engine::Prefs::SetInt(PrefKeys::Activity, levelnumber);
    Load(std::move(scene));
}

void LevelSelection::BackButton() {
    if (Lume::IsRunning(loading_)) return;
    PressButton();
    Load("MainMenu");
}

void LevelSelection::LoadScene(std::string str) {
    if (!Lume::IsRunning(loading_)) Load(std::move(str));
}

void LevelSelection::PressButton() {
    Lume::PlayButtonSound(*this, ButtonSound.Get());
}

void LevelSelection::Load(std::string scene) {
    // Time returns to normal speed first, so a scale set earlier does not carry over into the
    // load.
    engine::Time::SetTimeScale(1);
    loading_ = StartRoutine(LoadRoutine(std::move(scene)));
}

// The scene name is taken by value because the routine can outlive the caller's string.
engine::Routine LevelSelection::LoadRoutine(std::string scene) {
    co_await Lume::LoadBehindScreen(std::move(scene), loading, 0, asynLoading, [this](float progress) {
        if (loadingSlider) loadingSlider->SetFillAmount(Lume::LoadBarFraction(progress));
    });
}

void LevelSelection::Register(engine::Registry& r) {
    r.Component<LevelSelection>("LevelSelection")
        .Field("loading", &LevelSelection::loading)
        .Field("loadingSlider", &LevelSelection::loadingSlider)
        .Field("levels", &LevelSelection::levels)
        .Field("unlockLevelNum", &LevelSelection::unlockLevelNum, engine::kRuntime)
        .Field("asynLoading", &LevelSelection::asynLoading, engine::kRuntime)
        .Field("ButtonSound", &LevelSelection::ButtonSound)
        .Field("DataHandler", &LevelSelection::DataHandler, engine::kRuntime)
        .Op("PlayLevel", &LevelSelection::PlayLevel)
        .Op("BackButton", &LevelSelection::BackButton)
        .Op("LoadScene", &LevelSelection::LoadScene)
        .Op("PressButton", &LevelSelection::PressButton)
        .Op("ShowAds", &LevelSelection::ShowAds)
        .Op("ShowRewarded", &LevelSelection::ShowRewarded);
}
