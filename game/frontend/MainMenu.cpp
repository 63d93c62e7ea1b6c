/*
 * Runs the main menu from its start-up work to the buttons' handlers. Start applies the saved
 * settings, unmutes the music, pays the one-time bonus, stores the level count and looks up the
 * level-scene table. Play then reads the current level from the preferences, turns it into a scene
 * name through that table and hands the name to a coroutine that loads it. The buttons that report
 * to analytics do so through GoogleAnalytic, which keeps a reporting failure inside the menu.
 */
#include "game/frontend/MainMenu.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/core/ButtonSound.h"
#include "game/frontend/PrefKeys.h"
#include "game/frontend/SaveManager.h"
#include "game/frontend/SceneDataHandler.h"
#include "game/frontend/SettingsPanel.h"
#include "game/services/AddsCalling.h"
#include "game/services/GoogleAnalytics.h"

namespace {
constexpr int kNewGameBonus = 100;
constexpr int kTotalLevels = 14;
constexpr double kLoadingSeconds = 2.5;  // real time
}  // namespace

void MainMenu::Start() {
    SettingsPanel::ApplySaved();
    // Both the tagged object and its audio source may be absent; the menu then starts without
    // unmuting anything.
    if (engine::GameObject* bgm = engine::GameObject::FindWithTag("BGM"))
        if (auto* music = bgm->GetComponent<engine::AudioSource>()) music->mute = false;
    PayNewGameBonus();
    // Written on every start, so the stored count follows the constant even where an older value
    // is already stored.
    engine::Prefs::SetInt(PrefKeys::TotalLevels, kTotalLevels);
    DataHandler = SceneDataHandler::Instance();
    GoogleAnalytic("MainMenu");
}

// "NewGame" is only set once the bonus has been paid, so a menu without its cash service does not lose
// the bonus for good.
void MainMenu::PayNewGameBonus() {
    // A missing key reads 0, so the first run gets past this line and later runs stop here once
    // the flag is 1.
    if (engine::Prefs::GetInt(PrefKeys::NewGame) != 0) return;
    SaveManager* cash = SaveManager::Instance();
    if (!cash) {
        engine::Log::Errorf("{}: no SaveManager to pay the new-game bonus", gameObject()->Path());
        return;
    }
    // AddCash adds to the stored balance and does not replace it: a balance of 0 becomes 100, one
    // of 40 becomes 140.
    cash->AddCash(kNewGameBonus);
    engine::Prefs::SetInt(PrefKeys::NewGame, 1);
}

void MainMenu::SceneLoad() {
    // A press during a running load does nothing; otherwise a second routine would start on the
    // same loading screen and `operation` handle.
    if (Lume::IsRunning(loading_)) return;
    // Start may have found no table, so the lookup is tried once more. If it is still null,
    // SceneOfLevel logs that and returns an empty name.
    if (!DataHandler) DataHandler = SceneDataHandler::Instance();
    std::string scene = SceneDataHandler::SceneOfLevel(DataHandler.Get(), engine::Prefs::GetInt(PrefKeys::Activity),
                                                       gameObject()->Path());
    // The reason has already been logged by SceneOfLevel. No routine has started yet, so the
    // button can be pressed again.
    if (scene.empty()) return;
    loading_ = StartRoutine(LoadRoutine(std::move(scene)));
    GoogleAnalytic("Clicked On Play Button");
}

// The scene name is taken by value so that the coroutine owns it while suspended, after SceneLoad
// and its local string are gone.
engine::Routine MainMenu::LoadRoutine(std::string scene) {
    co_await Lume::LoadBehindScreen(std::move(scene), Loading, kLoadingSeconds, operation);
}

void MainMenu::SelectCharacter(int index) {
    engine::Prefs::SetInt(PrefKeys::Character, index);
}

void MainMenu::Sound(float value) {
    engine::AudioSystem::SetMasterVolume(value);
}

// The store pages' own hits fail without an analytics sender; the menu's text is still reported.
void MainMenu::RateUs() {
    game::CallAds(&AddsCalling::Show_Rating);
    GoogleAnalytic("Clicked On RateUs Button In MainMenu");
}

void MainMenu::MoreGames() {
    game::CallAds(&AddsCalling::More_Games);
    GoogleAnalytic("Clicked On MoreGames Button In MainMenu");
}

void MainMenu::PrivacyPolicyWithLink() {
    engine::Application::OpenURL(PrivacyPolicyLink);
    GoogleAnalytic("Clicked On Privacy Button In MainMenu");
}

void MainMenu::RateUsWithLink() {
    engine::Application::OpenURL(RateUsLink);
}

void MainMenu::MoreGamesWithLink() {
    engine::Application::OpenURL(MoreGamesLink);
}

void MainMenu::Open_PrivacyPolicy() {
    engine::Application::OpenURL(engine::Settings::String("services.privacyPolicyUrl"));
}

void MainMenu::Quit() {
    engine::Application::Quit();
}

void MainMenu::ShowAdds() {
    // An exception from the ad service ends here as a log line and does not reach the caller.
    try {
        AddsCalling::Show_Ads();
    } catch (...) {
        engine::Log::Info("Ads Error");
    }
}

void MainMenu::PressButton() {
    Lume::PlayButtonSound(*this, ButtonSound.Get());
}

void MainMenu::GoogleAnalytic(std::string Msg) {
    // Logged before the sender is touched, so the message is in the log even when reporting
    // throws. Fetching the shared sender is inside the try as well, so a failure there is also
    // caught.
    engine::Log::Info(Msg);
    try {
        GoogleAnalytics::Shared().LogScreen(Msg);
    } catch (...) {
        engine::Log::Info("Analytic Error");
    }
}

void MainMenu::Register(engine::Registry& r) {
    r.Component<MainMenu>("MainMenu")
        .Field("RateUsLink", &MainMenu::RateUsLink)
        .Field("MoreGamesLink", &MainMenu::MoreGamesLink)
        .Field("PrivacyPolicyLink", &MainMenu::PrivacyPolicyLink)
        .Field("Loading", &MainMenu::Loading)
        .Field("operation", &MainMenu::operation, engine::kRuntime)
        .Field("ButtonSound", &MainMenu::ButtonSound)
        .Field("DataHandler", &MainMenu::DataHandler, engine::kRuntime)
        .Op("SceneLoad", &MainMenu::SceneLoad)
        .Op("SelectCharacter", &MainMenu::SelectCharacter)
        .Op("Sound", &MainMenu::Sound)
        .Op("RateUs", &MainMenu::RateUs)
        .Op("MoreGames", &MainMenu::MoreGames)
        .Op("PrivacyPolicyWithLink", &MainMenu::PrivacyPolicyWithLink)
        .Op("RateUsWithLink", &MainMenu::RateUsWithLink)
        .Op("MoreGamesWithLink", &MainMenu::MoreGamesWithLink)
        .Op("Open_PrivacyPolicy", &MainMenu::Open_PrivacyPolicy)
        .Op("Quit", &MainMenu::Quit)
        .Op("ShowAdds", &MainMenu::ShowAdds)
        .Op("PressButton", &MainMenu::PressButton)
        .Op("GoogleAnalytic", &MainMenu::GoogleAnalytic)
        .Op("DeviceChecker", &MainMenu::DeviceChecker);
}
