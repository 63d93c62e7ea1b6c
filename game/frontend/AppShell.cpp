#include "game/frontend/AppShell.h"

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/RunRecord.h"

namespace Lume {

namespace {
constexpr std::array<std::string_view, 3> kOpenedSchemes = {"http://", "https://", "market://"};
}

void OpenAddress(const std::string& url) {
    bool allowed = false;
    for (std::string_view scheme : kOpenedSchemes) allowed = allowed || url.starts_with(scheme);
    if (!allowed) {
        engine::Log::Warningf("Not opening \"{}\": only http, https and store links are opened", url);
        return;
    }
    engine::RunRecord::Get().opened.push_back({engine::Time::GameTime(), url});
    engine::Log::Infof("Opening {}", url);
}

void QuitApplication() {
    engine::Log::Info("Application quit requested");
}

void KeepScreenAwake() {
    engine::Log::Info("Screen sleep timeout off");
}

}  // namespace Lume
