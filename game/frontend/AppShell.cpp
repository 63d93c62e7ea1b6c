/*
 * Logs a quit request before passing it to engine::Application; the screen request is only logged.
 */
#include "game/frontend/AppShell.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Lume {

void QuitApplication() {
    engine::Log::Info("Application quit requested");
    engine::Application::Quit();
}

void KeepScreenAwake() {
    engine::Log::Info("Screen sleep timeout off");
}

}  // namespace Lume
