/*
 * Applies the saved settings, then loads the main menu after ten seconds of game time or, when the
 * game has been started before, on the first press. Both ways end in LoadMenu; a press stops the
 * waiting routine, whose id Start kept, before starting its own.
 */
#include "game/frontend/Splash.h"

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"
#include "game/frontend/SettingsPanel.h"

namespace {
constexpr double kSplashSeconds = 10;  // game time
}

void Splash::Start() {
    SettingsPanel::ApplySaved();
    engine::Application::KeepScreenAwake();
    waiting_ = StartRoutine(WaitThenLoadMenu());
}

// "NewGame" is set by the first main-menu start: a first start always sees the whole splash.
void Splash::Update() {
    // Without skipped_, each further press would start another load.
    if (skipped_ || engine::Prefs::GetInt(PrefKeys::NewGame) == 0) return;
    bool pressed = engine::Input::GetMouseButtonDown(0) || engine::Input::AnyKeyDown() ||
                   engine::Input::GetButtonDown("Submit") || engine::Input::GetButtonDown("Cancel");
    // Only a touch that began in this frame counts, so a finger already resting on the screen does
    // not skip the splash.
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        pressed = pressed || engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
    if (!pressed) return;
    skipped_ = true;
    StopRoutine(waiting_);
    StartRoutine(LoadMenu());
}

void Splash::Quit() {
    engine::Application::Quit();
}

engine::Routine Splash::WaitThenLoadMenu() {
    co_await engine::WaitSeconds(kSplashSeconds);
    co_await LoadMenu();
}

engine::Routine Splash::LoadMenu() {
    co_await Lume::AwaitSceneLoad("MainMenu", engine::LoadSceneMode::Single, operation);
}

void Splash::Register(engine::Registry& r) {
    r.Component<Splash>("Splash")
        .Field("operation", &Splash::operation, engine::kRuntime)
        .Op("Quit", &Splash::Quit);
}
