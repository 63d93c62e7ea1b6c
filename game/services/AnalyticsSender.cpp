#include "game/services/AnalyticsSender.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "game/services/AnalyticsQuery.h"
#include "game/services/FamilyBuild.h"

namespace game {
namespace {

// Said once per run, so that a build without an endpoint is not mistaken for one whose hits are lost.
struct NoHostNoted : engine::WorldService {
    bool noted = false;
};

}  // namespace

void AnalyticsSender::TakeDevice() {
    screenRes = fmt::format("{}x{}", engine::DeviceInfo::ScreenWidth(), engine::DeviceInfo::ScreenHeight());
    clientID = engine::DeviceInfo::UniqueIdentifier();
}

void AnalyticsSender::LogScreen(std::string title) {
    if constexpr (kFamilyBuild) return;
    Send(ScreenHitQuery({screenRes, appName, propertyID, bundleID, clientID, appVersion}, title));
}

void AnalyticsSender::LogEvent(std::string titleCat, std::string titleAction) {
    if constexpr (kFamilyBuild) return;
    Send(EventHitQuery({screenRes, appName, propertyID, bundleID, clientID, appVersion}, titleCat,
                       titleAction));
}

void AnalyticsSender::Send(std::string query) {
    const std::string host = engine::Settings::String("services.analyticsHost");
    if (host.empty()) {
        if (auto& note = engine::World::Current().Service<NoHostNoted>(); !note.noted) {
            engine::Log::Info(
                "Analytics: no collection host is set (services.analyticsHost); hits are not sent");
            note.noted = true;
        }
        return;
    }
    StartRoutine(AwaitHit(engine::WebRequests::Send("http://" + host + "/collect?" + query)));
}

// The response, its status and any error are of no use to the game.
engine::Routine AnalyticsSender::AwaitHit(engine::WebRequest request) {
    co_await request.Finished();
}

}  // namespace game
