#include "game/frontend/AppShell.h"

#include "engine/core/Log.h"

namespace Lume {

void QuitApplication() {
    engine::Log::Info("Application quit requested");
}

void KeepScreenAwake() {
    engine::Log::Info("Screen sleep timeout off");
}

}  // namespace Lume
