// One entry of ActivityManager's list: the level index ("Activity") that selects an activity.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class Registry;
}

namespace Lume {

class Activity;

struct ActivityData {
    static void Register(engine::Registry& registry);

    int32_t LevelIndex = 0;
    engine::Ref<Activity> m_Activity;
};

}  // namespace Lume
