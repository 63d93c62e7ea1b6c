/*
 * Forwards an activity text to GameManager, which also logs it, so the log call here serves only
 * scenes without one.
 */
#include "game/core/GameAnalytics.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"

namespace Lume {

void ReportActivity(std::string text) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->GoogleAnalytic(std::move(text));
        return;
    }
    engine::Log::Info(text);
}

}  // namespace Lume
