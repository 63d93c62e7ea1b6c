// Stand-in for the phone's package manager: which other apps are installed, by bundle identifier, from
// the setting "platform.installedApps" (a list). Every call is logged.
#pragma once

#include <string_view>

namespace engine {

class InstalledApps {
  public:
    /// Whether an app with that bundle identifier could be launched.
    static bool IsInstalled(std::string_view bundleId);
};

}  // namespace engine
