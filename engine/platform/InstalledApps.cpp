/*
 * Answers whether an app is installed by an exact, case-sensitive search of a settings list, which
 * is fetched again on each call.
 */
#include "engine/platform/InstalledApps.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {

bool InstalledApps::IsInstalled(std::string_view bundleId) {
    const std::vector<std::string> installed = Settings::List("platform.installedApps");
    const bool found = std::find(installed.begin(), installed.end(), bundleId) != installed.end();
    Log::Infof("InstalledApps.IsInstalled({}): {}", bundleId, found);
    return found;
}

}  // namespace engine
