// The cross-promotion descriptor in memory: its version and the apps offered on this platform, in the
// order the downloaded JSON lists them.
#pragma once

#include <vector>

#include "game/services/AppItem.h"

namespace engine {
class Registry;
}

class MoreAppsDescriptor {
  public:
    static void Register(engine::Registry& registry);

    int AppsCount = 0;
    int Version = 0;
    std::vector<AppItem> Items;

    /// "Version: <version>, AppsCount: <count>" to the log.
    void Print() const;
};
