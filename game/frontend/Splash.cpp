#include "game/frontend/Splash.h"

#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"

namespace {
constexpr double kSplashSeconds = 10;  // game time
}

void Splash::Start() {
    engine::Application::KeepScreenAwake();
    StartRoutine(WaitThenLoadMenu());
}

void Splash::Quit() {
    engine::Application::Quit();
}

engine::Routine Splash::WaitThenLoadMenu() {
    co_await engine::WaitSeconds(kSplashSeconds);
    co_await Lume::AwaitSceneLoad("MainMenu", engine::LoadSceneMode::Single, operation);
}

void Splash::Register(engine::Registry& r) {
    r.Component<Splash>("Splash")
        .Field("operation", &Splash::operation, engine::kRuntime)
        .Op("Quit", &Splash::Quit);
}
