/*
 * Registers an entry's fields by name, so scene data can fill ActivityManager's list with levels
 * and their activities.
 */
#include "game/core/ActivityData.h"

#include "engine/core/Reflect.h"
#include "game/core/Activity.h"

namespace Lume {

void ActivityData::Register(engine::Registry& r) {
    r.Record<ActivityData>("Lume.ActivityData")
        .Field("LevelIndex", &ActivityData::LevelIndex)
        .Field("m_Activity", &ActivityData::m_Activity);
}

}  // namespace Lume
